#pragma once

#include <QString>
#include <QStringList>

// What the window program was started with, besides the options Qt itself takes.
struct StartOptions
{
    bool help = false;
    bool version = false;
    // Print the running window's file list instead of starting one.
    bool listDocuments = false;
    QStringList documents; // files and folders, as given
    QString unknownOption;  // set when an option is not ours
};

// Reads the arguments after the program's name. "--" ends the options, so that a document
// whose name begins with "-" can be given.
StartOptions ReadStartOptions(const QStringList &arguments);

// The text --help prints.
QString StartUsage();
