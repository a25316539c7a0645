#pragma once

#include "extraction/ExtractionDialog.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// "Extract Lines Containing These Text Sets": every line or paragraph that contains a text of
// the set the user builds.
class Form3 : public ExtractionDialog
{
    Q_OBJECT

public:
    explicit Form3(Form1 &mainWindow);

    void PushButton2_Click();
    void PushButton1_Click();
    void PushButton5_Click();
    void PushButton4_Click();
    void PushButton11_Click();
    void PushButton3_Click();

    // The text set, in list order.
    QStringList textSet() const;

    QPushButton *PushButton11 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *PushButton2 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton5 = nullptr;
    QPushButton *PushButton3 = nullptr;
    QPushButton *PushButton4 = nullptr;
};
