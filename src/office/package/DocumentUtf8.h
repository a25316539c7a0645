#pragma once

#include <QByteArrayView>
#include <QString>

// A document's UTF-8 text as a string, every character kept: a byte-order mark at the start is a
// character of the text (QString::fromUtf8 would drop it). Broken sequences become U+FFFD.
QString DecodeDocumentUtf8(QByteArrayView utf8);
