#include "office/odf/BodyText.h"

#include "office/odf/BodyWalker.h"
#include "office/odf/CanonicalNames.h"
#include "office/odf/OpenOffice1Xml.h"
#include "office/package/XmlEncoding.h"
#include "office/package/XmlStream.h"
#include "platform/Failure.h"

#include <algorithm>
#include <optional>

namespace {

int lineOfOffset(std::string_view xml, std::size_t offset)
{
    const std::string_view before = xml.substr(0, std::min(offset, xml.size()));
    return int(std::count(before.begin(), before.end(), '\n')) + 1;
}

// The namespace declarations of the root element, at its Start event.
std::vector<NamespaceDeclaration> rootDeclarations(XmlStream &stream)
{
    std::vector<NamespaceDeclaration> declarations;
    stream.forEachAttribute([&](std::string_view name, std::string_view value) {
        if (name == "xmlns")
            declarations.emplace_back(std::string(), std::string(value));
        else if (name.starts_with("xmlns:"))
            declarations.emplace_back(std::string(name.substr(6)), std::string(value));
    });
    return declarations;
}

// What a read has learnt of the document that needs another way of reading it from the start:
// most documents need neither.
struct ReadAgain
{
    bool byNamespace = false; // declarations below the root
    bool subTables = false;
};

// The root's children: the style containers are noted for later, office:body is read. Names are
// read as written unless the root binds namespaces unusually or declarations below it do.
std::string readRoot(const OdfParts &parts, const ReaderLimits &limits, TextForm form, std::string_view xml,
                     ReadAgain again)
{
    const QString &path = parts.path();
    XmlStream stream(xml);
    stream.nextChild(); // the root
    std::vector<NamespaceDeclaration> declarations = rootDeclarations(stream);
    if (again.byNamespace || NeedsCanonicalNames(declarations)) {
        stream.useNames(UsualPrefixOf);
        declarations = CanonicalDeclarations();
    } else {
        stream.stopAtDeclarationsBelowRoot();
    }
    BodyWalker walker(parts, limits, TagsForDocument(declarations), form, again.subTables);
    std::optional<std::string> text;
    std::string otherKind; // the name of a body of another kind
    while (stream.nextChild()) {
        const std::string_view name = stream.name();
        if (walker.tagOf(name) == Tag::Body) {
            while (stream.nextChild()) {
                if (!text && walker.tagOf(stream.name()) == Tag::OfficeText) {
                    text = walker.walk(stream, xml.size());
                } else {
                    otherKind = stream.name();
                    stream.skipElement();
                }
            }
            continue;
        }
        if (name == "office:automatic-styles")
            walker.automaticStylesAt(stream);
        else if (name == "office:styles")
            walker.commonStylesAt(stream);
        else if (name == "office:master-styles")
            walker.masterStylesSeen();
        stream.skipElement();
    }
    // What follows the root must still be well-formed.
    while (stream.next() != XmlStream::Event::Finish) {
    }
    if (!text) {
        if (!otherKind.empty()) {
            const std::string_view kind = std::string_view(otherKind).substr(otherKind.find(':') + 1);
            if (kind != "text")
                FailOtherKind(path, u"is not a text document: it is an OpenDocument " +
                                        QString::fromUtf8(kind.data(), qsizetype(kind.size())) + u" document.");
        }
        FailOtherKind(path, QStringLiteral("is not an OpenDocument text document: it has no text body."));
    }
    return std::move(*text);
}

} // namespace

// The document's bytes are gone when it returns.
std::string BodyUtf8FromXml(const OdfParts &parts, DocumentXml xml, const ReaderLimits &limits, TextForm form)
{
    MakeXmlUtf8(xml);
    std::string_view bytes(xml.bytes.get(), xml.size);
    try {
        if (IsOpenOffice1Xml(bytes)) {
            xml = OdfXmlFromOpenOffice1(bytes);
            bytes = std::string_view(xml.bytes.get(), xml.size);
        }
        // Rare documents are read again from the start, each time once a read learns more.
        for (ReadAgain again;;) {
            try {
                return readRoot(parts, limits, form, bytes, again);
            } catch (const XmlDeclarationBelowRoot &) {
                again.byNamespace = true;
            } catch (const SubTablesFound &) {
                again.subTables = true;
            }
        }
    } catch (const XmlError &error) {
        const QString where = parts.isFlat() ? QStringLiteral("its XML") : QStringLiteral("its content.xml");
        FailReading(parts.path(), u"is damaged: " + where + u" is not well-formed at line " +
                                      QString::number(lineOfOffset(bytes, error.offset())) + u" (" +
                                      QString::fromUtf8(error.what()) + u").");
    }
}
