#pragma once

#include "extraction/ExtractionDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Extract Between": every piece between a start text and an end text, in every document.
class Form2 : public ExtractionDialog
{
    Q_OBJECT

public:
    explicit Form2(Form1 &mainWindow);

    void PushButton4_Click();
    void PushButton11_Click();
    void PushButton1_Click();

    QLabel *Label2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *Text4 = nullptr;
    QPushButton *PushButton11 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton4 = nullptr;
};
