#include "cli/TextCommand.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.front() != u"text") {
        std::fputs("usage: quillery-cli text [--json] [--jobs N] [--source embedded|auto|office] FILE...\n", stderr);
        return 2;
    }
    arguments.removeFirst();
    return RunTextCommand(arguments, stdout, stderr);
}
