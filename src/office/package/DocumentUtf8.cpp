#include "office/package/DocumentUtf8.h"

#include <QStringDecoder>

QString DecodeDocumentUtf8(QByteArrayView utf8)
{
    // Stateless: a sequence cut off at the end is broken, not waiting for more bytes.
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decode(utf8);
}
