#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <vector>

// One entry of the documents a command works through: a document to read, or a path given
// that could not be taken, with the reason, reported in its place in the order.
struct DocumentInput
{
    QString path;
    QString problem; // empty for a document
};

// The documents for the given paths, in order: a file as it is, a folder walked as the folder
// command walks it (for the files that match one of `patterns`), anything else a problem. The walk's own failures become problems too; a
// folder that gives neither documents nor problems is named to `emptyFolder`.
std::vector<DocumentInput> ExpandInputs(const QStringList &paths, const QStringList &patterns,
                                        const std::function<void(const QString &folder)> &emptyFolder = {});

// The paths of a list file, one per line (a CR before the LF is dropped), or separated by NUL
// characters; empty entries are skipped. Names are taken in the system's file-name encoding.
QStringList SplitFileList(const QByteArray &bytes, bool nulSeparated);

// Reads a list file (standard input for "-"). Throws Failure when it cannot be read.
QByteArray ReadFileList(const QString &path, std::FILE *standardInput);
