#pragma once

#include <QString>
#include <QStringList>

// A document text cut at every carriage return. Empty lines stay; a text that ends with a
// carriage return has an empty last line; an empty text has no lines.
QStringList DocumentLines(const QString &text);

// Each carriage return followed by a BEL character (a table-cell mark) becomes one space, so
// that the pair does not end a line.
QString CleanCellMarks(QString text);
