/*
 * Sets up the base shared by the two extraction dialogs: a fixed-size modal top-level window, a
 * Steps factory tagged with the dialog's name, and pointer watching over buttons and surfaces.
 * Closing hides the dialog unless the program is ending.
 */
#include "extraction/ExtractionDialog.h"

#include "app/Form1.h"
#include "app/Globals.h"

#include <QCloseEvent>
#include <QPushButton>

// With no parent the dialog is its own top-level window; the size is given in twips and converted
// to pixels.
ExtractionDialog::ExtractionDialog(Form1 &mainWindow, const char *name, const QString &caption, int widthTwips,
                                   int heightTwips)
    : QDialog(nullptr), m_main(mainWindow), m_name(QString::fromLatin1(name)), m_pointer(*this)
{
    setObjectName(m_name);
    setWindowTitle(caption);
    setFont(WindowFont());
    setFixedSize(Twips::toPixels(widthTwips), Twips::toPixels(heightTwips));
    setModal(true);
}

Steps ExtractionDialog::steps(const char *procedure)
{
    return Steps(u"Fernwick2021/08/31." + m_name + u'.' + QString::fromLatin1(procedure), m_main.errorReporter());
}

void ExtractionDialog::watchPointer(const QList<QWidget *> &surfaces)
{
    // findChildren searches recursively by default, so buttons inside group boxes are watched too.
    for (QPushButton *button : findChildren<QPushButton *>())
        m_pointer.watch(button, HoverTarget::PushButton);
    for (QWidget *surface : surfaces)
        m_pointer.watch(surface, HoverTarget::Background);
}

void ExtractionDialog::setInputsEnabled(bool enabled)
{
    // Only direct children are toggled; controls inside a group box follow their disabled box.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

void ExtractionDialog::Form_Load()
{
    Steps step = steps("Form_Load");
    step(102, [&] { PaintButtonFace(this); });
    step(104, [&] { setWindowIcon(m_main.windowIcon()); });
    // The hand pointer is loaded only when its file is in the program folder.
    step.when(
        106, [&] { return Globals::FileExists(HandCursorFile(m_main.services().programFolder)); },
        [&] { step(108, [&] { m_pointer.loadHandCursor(m_main.services().programFolder); }); });
}

void ExtractionDialog::reject()
{
    // While a run is going, Escape asks it to stop and leaves the dialog open.
    if (m_main.runProgress().running()) {
        m_main.requestStop();
        return;
    }
    QDialog::reject();
}

void ExtractionDialog::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload(event);
}

void ExtractionDialog::Form_QueryUnload(QCloseEvent *event)
{
    Steps step = steps("Form_QueryUnload");
    // The event is accepted first, so the close goes through unless the step below turns it to
    // ignore.
    event->accept();
    step(100, [&] {
        // Closing only hides the dialog, until the program itself ends.
        if (!Globals::AppClosing) {
            event->ignore();
            hide();
        }
    });
}
