/*
 * Converts the main part to UTF-8, walks its top-level children, and hands only the first w:body
 * to DocxWalker, skipping every other element. It then reads the rest of the stream, so XML that
 * is malformed after the body still fails as damaged.
 */
#include "office/docx/DocxBody.h"

#include "office/docx/DocxWalker.h"
#include "office/docx/WordNamespaces.h"
#include "office/package/XmlEncoding.h"
#include "office/package/XmlStream.h"

std::string DocxBodyUtf8(const QString &path, DocumentXml xml, const ReaderLimits &limits, TextForm form,
                         const ChunkReader &chunk, const DocxSettings &settings, const PartReader &relatedPart)
{
    MakeXmlUtf8(xml);
    const std::string_view bytes(xml.bytes.get(), xml.size);
    try {
        XmlStream stream = WordPartStream(bytes);
        DocxWalker walker(path, limits, form, chunk, settings, relatedPart, bytes);
        std::string text;
        bool read = false;
        while (stream.nextChild()) {
            // A second w:body is skipped, not read.
            if (!read && stream.name() == "w:body") {
                read = true;
                text = walker.walk(stream);
            } else {
                stream.skipElement();
            }
        }
        // What follows must still be well-formed.
        while (stream.next() != XmlStream::Event::Finish) {
        }
        return text;
    } catch (const XmlError &) {
        FailReading(path, QStringLiteral("is damaged: its document part is not well-formed XML."));
    }
}
