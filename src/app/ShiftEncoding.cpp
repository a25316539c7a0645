/*
 * Shifts each byte up or down by the next key byte, cycling through the key and giving the window
 * system a turn at every byte.
 */
#include "app/ShiftEncoding.h"

#include "platform/Yield.h"

namespace Globals {
QByteArray ShiftCodes(QByteArray codes, const QByteArray &key, bool encode)
{
    qsizetype k = 0;
    for (char &character : codes) {
        YieldToWindowSystem();
        const int c = static_cast<unsigned char>(character);
        const int m = static_cast<unsigned char>(key[k]);
        k = (k + 1) % key.size();
        int v = encode ? c + m : c - m;
        // Values wrap within 1..255 rather than 0..255. Encoding 200 with 100 gives 300 - 255 =
        // 45, and decoding 45 with 100 gives -55 + 255 = 200.
        if (v > 255)
            v -= 255;
        if (v < 1)
            v += 255;
        character = char(v);
    }
    return codes;
}

QString ShiftEncode(const QString &text, const QString &key)
{
    return QString::fromLatin1(ShiftCodes(text.toLocal8Bit(), key.toLatin1(), true));
}

QString ShiftDecode(const QString &encoded, const QString &key)
{
    return QString::fromLocal8Bit(ShiftCodes(encoded.toLatin1(), key.toLatin1(), false));
}
} // namespace Globals
