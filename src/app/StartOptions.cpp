/*
 * Sorts the arguments into flags, documents and the first unknown option, and supplies the text
 * --help prints.
 */
#include "app/StartOptions.h"

StartOptions ReadStartOptions(const QStringList &arguments)
{
    StartOptions options;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        // A lone "-" and every argument after "--" count as documents, so "-- --help" lists a
        // document named "--help".
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            options.documents.append(argument);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--help" || argument == u"-h") {
            options.help = true;
        } else if (argument == u"--version") {
            options.version = true;
        } else if (argument == u"--list-documents") {
            options.listDocuments = true;
        } else if (options.unknownOption.isEmpty()) {
            options.unknownOption = argument;
        }
    }
    return options;
}

QString StartUsage()
{
    return QStringLiteral(
        "Usage: quillery [FILE|FOLDER]...\n"
        "       quillery --list-documents\n\n"
        "Opens Quillery's window with the documents given in its file list: each file as\n"
        "\"Add Writer File(s)\" adds one, each folder with all its subfolders as \"Add All\n"
        "Writer File(s) In Folder\" does. When a Quillery window is already running, the\n"
        "documents go to that window instead.\n\n"
        "  --list-documents  print the running window's file list, one path a line\n"
        "  --version         print the version\n"
        "  --help            print this help\n");
}
