#pragma once

#include "office/package/DocumentUtf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One document of a reference set and the text expected of it (NAME.txt in the folder of texts),
// or none where the set gives no text (a document the suite does not load).
struct ReferenceCase
{
    QString name;
    QString path;
    std::optional<QString> expected;
};

// The documents of `documents` whose names match `filters` (all files when empty), in name order.
inline QList<ReferenceCase> ReferenceCases(const QString &documents, const QString &texts,
                                           const QStringList &filters = {})
{
    QList<ReferenceCase> cases;
    const QDir folder(documents);
    for (const QString &fileName : folder.entryList(filters, QDir::Files, QDir::Name)) {
        const QString name = QFileInfo(fileName).completeBaseName();
        QFile expected(texts + u'/' + name + QStringLiteral(".txt"));
        std::optional<QString> text;
        if (expected.open(QIODevice::ReadOnly))
            text = DecodeDocumentUtf8(expected.readAll());
        cases.append({name, folder.filePath(fileName), text});
    }
    return cases;
}
