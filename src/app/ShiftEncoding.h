#pragma once

#include <QByteArray>
#include <QString>

namespace Globals {
// The sample list's character-shift scheme. Works on the bytes of the text in the system
// encoding (each a code from 1 to 255): each code is shifted by the code of the key's next
// character, wrapping within 1..255; the encoded text holds the resulting codes as characters
// (Latin-1). Decoding an encoded text gives the text back exactly. The key must not be empty.
QString ShiftEncode(const QString &text, const QString &key);
QString ShiftDecode(const QString &encoded, const QString &key);

// The same shift over codes, for either direction.
QByteArray ShiftCodes(QByteArray codes, const QByteArray &key, bool encode);
} // namespace Globals
