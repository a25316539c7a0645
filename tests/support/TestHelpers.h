#pragma once

#include "platform/ReportListModel.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

// Creates an empty file, and the folders above it.
// A document's text with its breaks shown, so that a failed comparison shows the first
// difference readably: paragraph ends <P>, lone carriage returns <CR>, line feeds <LF>, tabs <TAB>.
inline QString VisibleBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("<P>"))
        .replace(u'\r', QStringLiteral("<CR>"))
        .replace(u'\n', QStringLiteral("<LF>"))
        .replace(u'\t', QStringLiteral("<TAB>"));
}

inline void TouchFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
}

// A path as this platform writes it: with backslashes on Windows, where a path from the root
// ("/d/a.odt") is on drive C.
inline QString NativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path.startsWith(u'/') ? u"C:" + path : path);
#else
    return path;
#endif
}

// The values of one column of a list, from the first row to the last.
inline QStringList ColumnValues(const ReportListModel &list, int column = 1)
{
    QStringList values;
    for (int position = 1; position <= list.count(); ++position)
        values << list.value(position, column);
    return values;
}

// The texts of the boxes shown, in order.
inline QStringList MessageTexts(const ScriptedPrompts &prompts)
{
    QStringList texts;
    for (const Prompts::Message &message : prompts.shown)
        texts << message.text;
    return texts;
}

// Writes a flat text document whose office:text holds `body`, with the prefixes office, text,
// table, and t for the text namespace as well.
inline void WriteFlatDocument(const QString &path, const QByteArray &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
               " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
               " xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
               " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\">"
               "<office:body><office:text>" +
               body + "</office:text></office:body></office:document>");
}

// Writes `bytes` to the file `name` in `dir`, its path returned; a test that cannot write stops.
inline QString WrittenFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
