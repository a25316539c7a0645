/*
 * Reads an RTF file's bytes whole, refuses them over the text limit, and hands them to the RTF
 * text reader for UTF-8.
 */
#include "office/rtf/RtfReader.h"

#include "office/package/FileBytes.h"
#include "office/rtf/RtfText.h"

std::string ReadRtfUtf8(const QString &path, QFile &file, const ReaderLimits &limits, TextForm form)
{
    const FileBytes bytes(file);
    if (bytes.size() > limits.maximumXmlBytes)
        FailReading(path, u"is too large: its text content is over " + QString::number(limits.maximumXmlBytes >> 20) +
                              u" MB.");
    return RtfTextUtf8(path, bytes.view(), limits, form);
}
