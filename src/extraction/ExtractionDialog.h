#pragma once

#include "app/Steps.h"
#include "app/WindowLook.h"
#include "platform/Twips.h"

#include <QDialog>

class Form1;

// What the two extraction dialogs share: the look and the pointer rules, the load procedure,
// and hiding instead of closing, so their inputs stay until the program ends.
class ExtractionDialog : public QDialog
{
    Q_OBJECT

public:
    // Loaded once, on the first showing: button-face colour, window icon, hand pointer.
    void Form_Load();

    int pointerMode() const { return m_pointer.mode(); }
    void setPointerMode(int mode) { m_pointer.setMode(mode); }
    bool hasHandCursor() const { return m_pointer.hasHandCursor(); }

protected:
    ExtractionDialog(Form1 &mainWindow, const char *name, const QString &caption, int widthTwips, int heightTwips);

    // Steps reporting with this dialog's tag for the procedure.
    Steps steps(const char *procedure);
    // Watches the dialog's surface and its push buttons; call once the controls exist.
    void watchPointer(const QList<QWidget *> &surfaces);
    // Disables the inputs while a run is under way, so that what the run took stays as it is.
    void setInputsEnabled(bool enabled);

    void closeEvent(QCloseEvent *event) override;
    // Escape: during a run it asks the run to stop, as on the main window; otherwise it closes.
    void reject() override;

    Form1 &m_main;

private:
    void Form_QueryUnload(QCloseEvent *event);

    QString m_name;
    WindowPointer m_pointer;
};
