#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The paths Quillery is started with, from a terminal or a file manager's "Open With": each a
// document to append, a folder to walk, or a path that cannot be added.
struct DocumentArgument
{
    enum class Kind { Document, Folder, Missing, NotDocument };
    Kind kind;
    QString path; // absolute and clean
};

// Sorts the paths, in their order, resolving relative ones against the folder they were given
// in. "file:" addresses count as their local paths.
QList<DocumentArgument> SortDocumentArguments(const QStringList &arguments, const QString &workingFolder);

// Whether a file name is that of a document our readers read, as the desktop entry declares
// them: an OpenDocument text document, template, master document, master template or flat XML,
// a Word document, template or their macro-enabled forms, or an RTF document (any letter case).
bool IsDocumentName(const QString &fileName);

// The text of the one box that names every path that could not be added, or empty when all
// could.
QString DocumentArgumentProblems(const QList<DocumentArgument> &arguments);
