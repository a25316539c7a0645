#pragma once

#include <QByteArrayView>
#include <QString>

#include <string>

// A document's UTF-8 text as a string, every character kept: a byte-order mark at the start is a
// character of the text (QString::fromUtf8 would drop it). Broken sequences become U+FFFD.
QString DecodeDocumentUtf8(QByteArrayView utf8);

// Appends one code point to UTF-8 text.
void AppendUtf8(std::string &text, char32_t c);
// One code point as UTF-8.
std::string Utf8Of(char32_t c);
