// The pull parser the readers stream their body parts through: the events it gives, what it
// decodes and leaves alone, and where it refuses XML.

#include "office/package/XmlEncoding.h"
#include "office/package/XmlStream.h"

#include <QTest>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The events of a document, one per line: "<name", ">name" for an end, and text in quotes, each
// run of text joined as a reader sees it.
std::string events(std::string_view xml)
{
    XmlStream stream(xml);
    std::string out;
    std::string text;
    // Adjacent Text events, such as those split by references or CDATA, are joined and written
    // once, just before the next tag.
    const auto flush = [&] {
        if (!text.empty())
            out += '"' + text + "\" ";
        text.clear();
    };
    for (;;) {
        switch (stream.next()) {
        case XmlStream::Event::Start:
            flush();
            // A start is written as '<' and an end as '>', each followed by the name and a space.
            out += '<' + std::string(stream.name()) + ' ';
            break;
        case XmlStream::Event::End:
            flush();
            out += '>' + std::string(stream.name()) + ' ';
            break;
        case XmlStream::Event::Text:
            text += stream.text();
            break;
        case XmlStream::Event::Finish:
            return out;
        }
    }
}

// Where and why the XML is refused; an empty description when it is read.
std::pair<std::size_t, std::string> refusal(std::string_view xml, XmlLimits limits = XmlLimits())
{
    // Draining the stream to Finish brings out any XmlError. A result of {0, empty} means the XML
    // was accepted.
    try {
        XmlStream stream(xml, limits);
        while (stream.next() != XmlStream::Event::Finish) {
        }
    } catch (const XmlError &error) {
        return {error.offset(), error.what()};
    }
    return {0, {}};
}

} // namespace

class TestXmlStream : public QObject
{
    Q_OBJECT

private slots:
    void events_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QByteArray>("expected");
        // The declaration is skipped, and the self-closed b gives both a start and an end.
        QTest::newRow("elements and text") << QByteArray("<?xml version='1.0'?><a>x<b/>y<c>z</c></a>")
                                           << QByteArray("<a \"x\" <b >b \"y\" <c \"z\" >c >a ");
        // Character references are written out as UTF-8, so a code point above 0x7FF takes three
        // bytes.
        QTest::newRow("the five entities and references")
            << QByteArray("<a>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x20AC;</a>")
            << QByteArray("<a \"<>&\"'AB\xE2\x82\xAC\" >a ");
        // Unknown entity names, empty or unterminated references and a bare & are passed through
        // unchanged rather than refused.
        QTest::newRow("what is not a reference stays as written")
            << QByteArray("<a>&lol; &#; &#x; &#12 &</a>") << QByteArray("<a \"&lol; &#; &#x; &#12 &\" >a ");
        // CDATA content is taken raw and joins the text around it.
        QTest::newRow("CDATA is text, undecoded")
            << QByteArray("<a>x<![CDATA[<b>&amp;]]>y</a>") << QByteArray("<a \"x<b>&amp;y\" >a ");
        // A '>' inside the document type's internal subset, a comment or an instruction does not
        // end the skipped part early.
        QTest::newRow("comments, instructions and the document type are skipped")
            << QByteArray("<!DOCTYPE a [<!ENTITY e \"<a>\">]><!-- <a> --><a>x<!-- > -->y<?pi >?></a><!-- end -->")
            << QByteArray("<a \"xy\" >a ");
        // Line ends are not normalized, so CR LF reaches the reader as written.
        QTest::newRow("line ends and white space kept")
            << QByteArray("<a>\r\n x \t</a>") << QByteArray("<a \"\r\n x \t\" >a ");
        // A byte-order mark and white space outside the root produce no events.
        QTest::newRow("a byte-order mark and text outside the root")
            << QByteArray("\xEF\xBB\xBF <a>x</a> \n") << QByteArray("<a \"x\" >a ");
        QTest::newRow("an end tag with space before its bracket")
            << QByteArray("<a ><b></b ></a>") << QByteArray("<a <b >b >a ");
    }
    void events()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(::events(xml.toStdString())), expected);
    }

    // The check for text that needs no white-space collapsing, made while the text's end is
    // looked for, agrees with the byte-by-byte rule for a tab, line end or second space at every
    // place around the sixteen-byte blocks it reads, up to a tag or a reference.
    void singleSpacedAgreesWithTheRule()
    {
        const auto rule = [](std::string_view text) {
            return text.find_first_of("\t\n\r") == std::string_view::npos && text.find("  ") == std::string_view::npos;
        };
        // The first next gives a's start and the second the text right after it.
        const auto firstText = [](const std::string &xml, std::string_view &text) {
            XmlStream stream(xml);
            stream.next();
            stream.next();
            text = stream.text();
            return stream.singleSpaced();
        };
        // Lengths up to 40 put the odd character before, inside and across the boundaries of more
        // than two sixteen-byte blocks.
        for (std::size_t length = 0; length <= 40; ++length) {
            for (const std::string_view odd : {"\t", "\n", "\r", " ", "  "}) {
                for (std::size_t at = 0; at <= length; ++at) {
                    std::string spaced(length, 'x');
                    // In spaced, letters alternate with single spaces, so only the inserted
                    // character can break the rule; words has no spaces at all.
                    for (std::size_t i = 1; i < length; i += 2)
                        spaced[i] = ' ';
                    std::string words(length, 'x');
                    for (std::string text : {spaced, words}) {
                        text.insert(at, odd);
                        // Each ending puts a tag or a reference right after the text, followed by
                        // tabs or double spaces that must not be counted as part of it.
                        for (const char *after : {"</a>", "&amp;  </a>", "<b>\t\t</b></a>"}) {
                            const std::string xml = "<a>" + text + after;
                            std::string_view read;
                            const bool singleSpaced = firstText(xml, read);
                            // The text event has to stop at the first '<' or '&', so it equals the
                            // built text exactly.
                            QCOMPARE(read, std::string_view(text));
                            QVERIFY2(singleSpaced == rule(text), text.c_str());
                        }
                    }
                }
            }
        }
    }

    // A part saved as UTF-16 is read as the same text in UTF-8; UTF-8 is left alone.
    void utf16Parts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString xml = u"<a>Gr\u00FC\u00DFe \U0001F600</a>"_s;
        QByteArray little(reinterpret_cast<const char *>(xml.utf16()), xml.size() * 2);
        QByteArray big = little;
        // Swapping each pair of bytes gives the same code units in big-endian order.
        for (qsizetype i = 0; i + 1 < big.size(); i += 2)
            std::swap(big[i], big[i + 1]);
        QTest::newRow("little-endian with a byte-order mark") << QByteArray("\xFF\xFE") + little;
        QTest::newRow("big-endian with a byte-order mark") << QByteArray("\xFE\xFF") + big;
        // Without a byte-order mark, the byte order has to be worked out from the bytes
        // themselves.
        QTest::newRow("little-endian without one") << little;
        QTest::newRow("big-endian without one") << big;
        QTest::newRow("UTF-8") << xml.toUtf8();
    }
    void utf16Parts()
    {
        QFETCH(QByteArray, bytes);
        DocumentXml part;
        // The part owns a buffer from AllocateBytes, and its size is kept separately in size.
        part.bytes.reset(AllocateBytes(std::size_t(bytes.size())));
        std::memcpy(part.bytes.get(), bytes.constData(), std::size_t(bytes.size()));
        part.size = std::size_t(bytes.size());
        // Converts the part in place, replacing both its bytes and its size.
        MakeXmlUtf8(part);
        QCOMPARE(QByteArray(part.bytes.get(), qsizetype(part.size)), u"<a>Gr\u00FC\u00DFe \U0001F600</a>"_s.toUtf8());
    }

    void attributes()
    {
        // Spaces around '=', both quote styles and references in values are all accepted. The tab
        // in y's value is kept as written.
        const std::string xml = "<a x='1' y = \"&lt;&#65;\t\" z:w='a\"b'><b x='2'/></a>";
        XmlStream stream(xml);
        QVERIFY(stream.next() == XmlStream::Event::Start);
        QCOMPARE(stream.attribute("x"), "1");
        QCOMPARE(stream.attribute("y"), "<A\t");
        QCOMPARE(stream.attribute("z:w"), "a\"b");
        QVERIFY(stream.findAttribute("x") && !stream.findAttribute("q"));
        // An absent attribute reads as empty; only findAttribute tells it apart from an empty
        // value.
        QCOMPARE(stream.attribute("q"), "");
        std::string all;
        stream.forEachAttribute([&](std::string_view name, std::string_view value) {
            all += std::string(name) + '=' + std::string(value) + ';';
        });
        // Attributes are visited in document order, with their values decoded.
        QCOMPARE(all, "x=1;y=<A\t;z:w=a\"b;");
        QVERIFY(stream.next() == XmlStream::Event::Start);
        QCOMPARE(stream.attribute("x"), "2");
        // Open elements are counted outward from the current one, so 1 is its parent a.
        QCOMPARE(stream.attributeOfOpen(1, "x"), "1");
        QCOMPARE(stream.nameOfOpen(1), "a");
    }

    // Skipping leaves the stream after the element; a copy reads the same element again.
    void skipAndCopy()
    {
        const std::string xml = "<r><a><b>x</b><c/></a><d>y</d></r>";
        XmlStream stream(xml);
        stream.next();
        stream.next();
        QCOMPARE(stream.name(), "a");
        // The copy is taken at a's start and then advances on its own.
        XmlStream copy = stream;
        stream.skipElement();
        // Skipping leaves the stream on a's own End event, so the next call gives the following
        // sibling d.
        QVERIFY(stream.event() == XmlStream::Event::End && stream.name() == "a");
        QVERIFY(stream.next() == XmlStream::Event::Start && stream.name() == "d");
        copy.next();
        QCOMPARE(copy.name(), "b");
        copy.skipElement();
        copy.next();
        QCOMPARE(copy.name(), "c");
        // Skipping here moves only to c's own end, so the next event is a's end.
        copy.skipElement(); // a self-closed element
        QVERIFY(copy.next() == XmlStream::Event::End && copy.name() == "a");
    }

    void namesByNamespace()
    {
        const auto prefixOf = [](std::string_view uri) -> std::string_view {
            return uri == "urn:text" ? "text" : "other";
        };
        // t is bound to urn:text on d but rebound to urn:x on p, so p, q and p's t:s all take the
        // prefix other.
        const std::string xml = "<d xmlns='urn:text' xmlns:t='urn:text' t:a='root'><t:p t:s='1' c='2' xmlns:t='urn:x'>"
                                "<t:q/></t:p><u:v/></d>";
        XmlStream stream(xml);
        stream.next();
        stream.useNames(prefixOf);
        QCOMPARE(stream.name(), "text:d");
        stream.next();
        QCOMPARE(stream.name(), "other:p");
        QCOMPARE(stream.attribute("other:s"), "1");
        QCOMPARE(stream.attribute("c"), "2");
        // Once names are resolved by namespace, declarations are no longer reported as attributes.
        QVERIFY(!stream.findAttribute("xmlns:t"));
        stream.next();
        QCOMPARE(stream.name(), "other:q");
        QCOMPARE(stream.nameOfOpen(2), "text:d");
        // An open element's attributes are named by the declarations in force there.
        QCOMPARE(stream.attributeOfOpen(2, "text:a"), "root");
        QCOMPARE(stream.attributeOfOpen(1, "other:s"), "1");
        stream.next();
        stream.next();
        // p's end is named as its start was, under the declarations p itself made.
        QCOMPARE(stream.name(), "other:p");
        stream.next();
        QCOMPARE(stream.name(), "u:v"); // nothing binds the prefix
    }

    // A copy or a moved stream presents the current name from its own storage, so that it
    // outlives the stream it was taken from.
    void copiesKeepTheirNames()
    {
        // The prefix is longer than a short string's inline buffer, so the renamed name needs
        // storage that the copy must own.
        const auto prefixOf = [](std::string_view) -> std::string_view { return "long-enough-not-to-be-short"; };
        const std::string xml = "<d xmlns='urn:a'><p>&amp;</p></d>";
        std::optional<XmlStream> copy;
        std::vector<XmlStream> moved;
        {
            XmlStream stream(xml);
            stream.next();
            stream.useNames(prefixOf);
            stream.next();
            copy = stream;
            stream.next();
            moved.push_back(std::move(stream));
        }
        QCOMPARE(copy->name(), "long-enough-not-to-be-short:p");
        QCOMPARE(moved.back().text(), "&");
        // The copy was taken at p's start, so its next event is the decoded text.
        QVERIFY(copy->next() == XmlStream::Event::Text && copy->text() == "&");
    }

    // Told to, a stream stops at the first declaration below the root, not at the root's own.
    void stopsAtDeclarationsBelowTheRoot()
    {
        const std::string xml = "<r xmlns:a='urn:a'><p a:x='1'/><q xmlns:b='urn:b'/></r>";
        XmlStream stream(xml);
        stream.stopAtDeclarationsBelowRoot();
        QVERIFY(stream.next() == XmlStream::Event::Start);
        // p uses a prefix declared on the root, which is allowed.
        QVERIFY(stream.next() == XmlStream::Event::Start);
        QCOMPARE(stream.name(), "p");
        stream.skipElement();
        // q declares xmlns:b below the root, so reaching it throws instead of giving a start
        // event.
        QVERIFY_THROWS_EXCEPTION(XmlDeclarationBelowRoot, stream.next());
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("why");
        // The offset points at the failing construct; here '</a>' begins at byte 7, after the
        // three bytes of "<a>", the line feed and the three of "<b>".
        QTest::newRow("mismatched end") << QByteArray("<a>\n<b></a>") << 7 << QByteArray("does not match");
        // A document that stops inside an element is reported at its end, byte 11, the length of
        // the input.
        QTest::newRow("unclosed element") << QByteArray("<a><b>x</b>") << 11 << QByteArray("ends inside an element");
        QTest::newRow("end without start") << QByteArray("<a/></b>") << 4 << QByteArray("no element to end");
        // With no element at all, the offset is the input's length, 8.
        QTest::newRow("no element") << QByteArray("<!-- -->") << 8 << QByteArray("holds no element");
        QTest::newRow("unquoted attribute") << QByteArray("<a x=1/>") << 5 << QByteArray("not quoted");
        QTest::newRow("attribute without value") << QByteArray("<a x/>") << 4 << QByteArray("no value");
        QTest::newRow("attributes run together") << QByteArray("<a x='1'y='2'/>") << 8 << QByteArray("malformed");
        // An unclosed comment is reported where it starts, at byte 3.
        QTest::newRow("unclosed comment") << QByteArray("<a><!-- x</a>") << 3 << QByteArray("comment is not closed");
        // An unclosed tag is reported at its opening '<', byte 0, and not at the end of the input.
        QTest::newRow("unclosed tag") << QByteArray("<a x='1'") << 0 << QByteArray("not closed");
        QTest::newRow("not a name") << QByteArray("<a>< b/></a>") << 3 << QByteArray("malformed");
    }
    void refused()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, offset);
        QFETCH(QByteArray, why);
        const auto [at, description] = refusal(xml.toStdString());
        QVERIFY2(QByteArray::fromStdString(description).contains(why), description.c_str());
        QCOMPARE(int(at), offset);
    }

    // Depth and attributes are bounded whatever the document holds; the bounds leave room for
    // any real document.
    void limits()
    {
        std::string nested;
        // 100 nested elements pass with a depth limit of 100 and fail at 99, so the limit counts
        // every open element including the root.
        for (int i = 0; i < 100; ++i)
            nested += "<a>";
        for (int i = 0; i < 100; ++i)
            nested += "</a>";
        QCOMPARE(refusal(nested, XmlLimits{100, 10}).second, std::string());
        QVERIFY(refusal(nested, XmlLimits{99, 10}).second.find("nested too deeply") != std::string::npos);
        std::string attributes = "<a";
        // Eleven attributes exceed a limit of 10 but fit a limit of 11.
        for (int i = 0; i < 11; ++i)
            attributes += " x" + std::to_string(i) + "='1'";
        attributes += "/>";
        QVERIFY(refusal(attributes, XmlLimits{100, 10}).second.find("too many attributes") != std::string::npos);
        QCOMPARE(refusal(attributes, XmlLimits{100, 11}).second, std::string());
    }
};

QTEST_GUILESS_MAIN(TestXmlStream)
#include "tst_xmlstream.moc"
