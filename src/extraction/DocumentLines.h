#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

// A document text cut at every carriage return. Empty lines stay; a text that ends with a
// carriage return has an empty last line; an empty text has no lines.
QStringList DocumentLines(const QString &text);
// The same lines as views into the text, without copying them (a document can have millions).
std::vector<QStringView> DocumentLineViews(const QString &text);
// Calls `visit` with each line in turn, as a view into the text, without cutting them all first.
void ForEachDocumentLine(const QString &text, const std::function<void(QStringView line)> &visit);

// Each carriage return followed by a BEL character (a table-cell mark) becomes one space, so
// that the pair does not end a line.
QString CleanCellMarks(QString text);
