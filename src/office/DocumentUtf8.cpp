/*
 * Decodes UTF-8 into a QString, keeping a leading byte-order mark as U+FEFF.
 */
#include "office/DocumentUtf8.h"

#include <QStringDecoder>

QString DecodeDocumentUtf8(QByteArrayView utf8)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(utf8);
}
