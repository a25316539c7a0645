#include "cli/VisibleControls.h"

QByteArray VisibleControls(QByteArrayView utf8, bool keepLineFeeds)
{
    QByteArray shown;
    shown.reserve(utf8.size());
    for (const char c : utf8) {
        // Every control character is one byte below 0x20, or 0x7F: no byte of a longer UTF-8
        // sequence is either.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte != 0x7F) || c == '\t' || (c == '\n' && keepLineFeeds)) {
            shown.append(c);
            continue;
        }
        switch (c) {
        case '\a': shown.append("\\a"); break;
        case '\b': shown.append("\\b"); break;
        case '\f': shown.append("\\f"); break;
        case '\n': shown.append("\\n"); break;
        case '\r': shown.append("\\r"); break;
        case '\v': shown.append("\\v"); break;
        default: shown.append("\\x").append(QByteArray::number(byte, 16).rightJustified(2, '0').toUpper()); break;
        }
    }
    return shown;
}
