#include "app/Form1.h"
#include "platform/QtPlatform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillery"));
    Form1 window(Services::desktop());
    if (auto *prompts = dynamic_cast<QtPrompts *>(window.services().prompts.get()))
        prompts->setOwner(&window);
    if (auto *dialogs = dynamic_cast<QtFileDialogs *>(window.services().fileDialogs.get()))
        dialogs->setOwner(&window);
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
