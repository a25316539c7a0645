// The rules the reader's walk leans on, each on its own: note numbers, names by namespace, the
// list of ODF names, data styles and the languages of styles, and reference updates.
#include "office/odf/CanonicalNames.h"
#include "office/odf/DataStyles.h"
#include "office/odf/LanguageTables.h"
#include "office/odf/NoteNumbers.h"
#include "office/odf/OdfNames.h"
#include "office/odf/ReferenceUpdates.h"
#include "office/odf/StyleLanguages.h"
#include "office/package/XmlStream.h"
#include "office/package/XmlSubtree.h"

#include <QTest>

#include <pugixml.hpp>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {
// Parses a snippet for one test. parse_ws_pcdata keeps whitespace-only text nodes, so number:text
// elements holding only a space survive into the data styles.
struct Xml
{
    explicit Xml(const char *text) { document.load_string(text, pugi::parse_default | pugi::parse_ws_pcdata); }
    // pugixml returns an empty node here if the snippet failed to parse.
    pugi::xml_node root() const { return document.document_element(); }
    pugi::xml_document document;
};

// Converts the std::string results of the reader functions so that QCOMPARE can show them as
// QString.
QString q(const std::string &text)
{
    return QString::fromStdString(text);
}
} // namespace

class TestReaderRules : public QObject
{
    Q_OBJECT

private slots:
    void numberFormats_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << 12 << u"1"_s << u"12"_s;
        QTest::newRow("letters") << 2 << u"A"_s << u"B"_s;
        // Letters past z count like column names: z is 26, aa is 27, so 28 is ab.
        QTest::newRow("letters past z") << 28 << u"a"_s << u"ab"_s;
        QTest::newRow("roman") << 14 << u"i"_s << u"xiv"_s;
        QTest::newRow("upper roman") << 1999 << u"I"_s << u"MCMXCIX"_s;
        // A format character the code does not know falls back to decimal digits.
        QTest::newRow("unknown format") << 3 << u"\u0661"_s << u"3"_s;
    }
    void numberFormats()
    {
        QFETCH(int, number);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(q(FormatNumber(number, format.toStdString())), shown);
    }

    // Footnotes start again at each chapter when configured; endnotes count on in their format.
    void noteNumbers()
    {
        // A default counter numbers footnotes in digits and endnotes in lower roman, and counts
        // each kind separately.
        NoteNumbers defaults;
        QCOMPARE(q(defaults.next(false)), u"1"_s);
        QCOMPARE(q(defaults.next(true)), u"i"_s);
        // Without a configuration asking for it, a chapter start leaves the footnote count
        // running, so the next footnote is 2.
        defaults.chapterStarts();
        QCOMPARE(q(defaults.next(false)), u"2"_s);

        const Xml styles("<office:styles><text:notes-configuration text:note-class='footnote' style:num-format='a' "
                         "text:start-value='2' text:start-numbering-at='chapter'/>"
                         "<text:notes-configuration text:note-class='endnote' style:num-format='A'/></office:styles>");
        // With start-value 2 the first footnote is c, so the start value counts from zero;
        // endnotes use format A with no start value and begin at A.
        NoteNumbers configured(styles.root());
        QCOMPARE(q(configured.next(false)), u"c"_s);
        QCOMPARE(q(configured.next(false)), u"d"_s);
        QCOMPARE(q(configured.next(true)), u"A"_s);
        // Only footnotes restart: the next footnote is c again, while endnotes carry on to B.
        configured.chapterStarts();
        QCOMPARE(q(configured.next(false)), u"c"_s);
        QCOMPARE(q(configured.next(true)), u"B"_s);
    }

    void odfNames()
    {
        // Names are matched case-sensitively and by local name only, with no prefix.
        QVERIFY(IsOdfName("span"));
        QVERIFY(IsOdfName("number-columns-repeated"));
        QVERIFY(!IsOdfName("Span"));
        QVERIFY(!IsOdfName("wrapper"));
    }

    // Only documents that bind namespaces unusually are read by namespace; then every name has
    // its namespace's usual prefix, unprefixed attributes stay in no namespace, and other
    // namespaces are named by whether the suite knows them.
    void canonicalNames()
    {
        // Collects the root's namespace declarations. Plain xmlns gives an empty prefix, and
        // xmlns:p gives p by skipping the six characters before it.
        const auto rootDeclarations = [](const char *xml) {
            XmlStream stream(xml);
            stream.next();
            std::vector<NamespaceDeclaration> declarations;
            stream.forEachAttribute([&](std::string_view name, std::string_view value) {
                if (name.starts_with("xmlns"))
                    declarations.emplace_back(name.size() > 5 ? name.substr(6) : std::string_view(), value);
            });
            return declarations;
        };
        const char *usual = "<office:document xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
                            "xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><text:p/></office:document>";
        // The usual prefixes bound to their usual URIs need no renaming.
        QVERIFY(!NeedsCanonicalNames(rootDeclarations(usual)));
        // A usual prefix bound to a different URI is enough to require reading by namespace.
        QVERIFY(NeedsCanonicalNames(rootDeclarations("<office:document xmlns:office='urn:oasis:names:tc:opendocument:"
                                                     "xmlns:office:1.0' xmlns:text='urn:example:other'/>")));

        // Here the office namespace is the default, t binds text, x binds a namespace the suite
        // does not know, h binds one it knows, and c is unprefixed.
        const char *unusual = "<d xmlns='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
                              "xmlns:t='urn:oasis:names:tc:opendocument:xmlns:text:1.0'>"
                              "<t:p t:style-name='a' c='1'><x:y xmlns:x='urn:example:foreign' x:z='2'/>"
                              "<h:b xmlns:h='http://openoffice.org/2004/writer'/></t:p></d>";
        QVERIFY(NeedsCanonicalNames(rootDeclarations(unusual)));
        XmlStream stream(unusual);
        stream.next();
        // Names are switched after the root has been read, and the root is renamed too, as the
        // office:d check shows.
        stream.useNames(UsualPrefixOf);
        pugi::xml_document tree;
        // The current element is copied together with its children into the pugixml tree, using
        // the renamed names.
        const pugi::xml_node root = AppendElement(stream, tree);
        QCOMPARE(root.name(), "office:d");
        const pugi::xml_node paragraph = root.child("text:p");
        QVERIFY(paragraph);
        QVERIFY(paragraph.attribute("text:style-name"));
        QVERIFY(paragraph.attribute("c"));
        // Whatever prefixes the document uses, an unknown namespace becomes x-foreign and a known
        // one of the suite becomes x-suite.
        QVERIFY(paragraph.child("x-foreign:y").attribute("x-foreign:z"));
        QVERIFY(paragraph.child("x-suite:b"));
        // The namespace declarations themselves are not carried over as attributes.
        QVERIFY(!paragraph.child("x-foreign:y").attribute("xmlns:x"));
        QVERIFY(!root.attribute("xmlns"));
    }

    void dataStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown"); // empty: not formatted
        const QString date = u"<number:date-style><number:day number:style='long'/><number:text>. </number:text>"
                             u"<number:month number:textual='true' number:style='long'/><number:text> </number:text>"
                             u"<number:year/></number:date-style>"_s;
        // 39114 is the day serial of 2007-02-01, as fieldValues checks. The long day gives 01, and
        // the year without a style gives two digits.
        QTest::newRow("date, German") << date << 39114.0 << u"de"_s << u"01. Februar 07"_s;
        // A textual month in Czech yields no formatted value, so the expected text is empty.
        QTest::newRow("date, Czech month") << date << 39114.0 << u"cs"_s << QString();
        const QString number = u"<number:number-style><number:number number:decimal-places='2' "
                               u"number:min-integer-digits='3'/><number:text> kg</number:text></number:number-style>"_s;
        // Worked: -3.14159 with two decimals and three integer digits gives -003,14. Polish takes
        // a comma as the decimal separator, and the sign stays ahead of the padding zeros.
        QTest::newRow("number, Polish") << number << -3.14159 << u"pl"_s << u"-003,14 kg"_s;
        QTest::newRow("number, English") << number << 2.5 << u"en"_s << u"002.50 kg"_s;
        // A style that asks for grouping is not formatted, so 1234 gives no value.
        QTest::newRow("grouped number") << u"<number:number-style><number:number number:decimal-places='0' "
                                           u"number:grouping='true'/></number:number-style>"_s
                                        << 1234.0 << u"en"_s << QString();
        QTest::newRow("boolean, Russian")
            << u"<number:boolean-style><number:boolean/></number:boolean-style>"_s << 0.0 << u"ru"_s << u"ЛОЖЬ"_s;
        QTest::newRow("time style") << u"<number:time-style><number:hours/></number:time-style>"_s << 1.5 << u"en"_s
                                    << QString();
    }
    void dataStyles()
    {
        QFETCH(QString, style);
        QFETCH(double, value);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        const Xml xml(style.toUtf8().constData());
        // Time styles are let through even if IsDataStyle rejects them, so the row can check that
        // formatting one still gives nothing.
        QVERIFY(IsDataStyle(xml.root()) || style.contains(u"time-style"_s));
        // WordsOfLanguage returns a pointer, which is null for a language it has no words for,
        // such as tlh below.
        const LanguageWords *words = WordsOfLanguage(language.toStdString());
        QVERIFY(words);
        const std::optional<std::string> formatted = FormatWithDataStyle(xml.root(), value, *words);
        QCOMPARE(formatted ? q(*formatted) : QString(), shown);
    }

    void fieldValues()
    {
        // Serials count days with 1899-12-30 as zero, so 1899-12-31 is 1. A time of day is
        // dropped, since the 10:00 time still gives a whole 39114.
        QCOMPARE(DaySerial("1899-12-31"), std::optional<double>(1));
        QCOMPARE(DaySerial("2007-02-01T10:00:00"), std::optional<double>(39114));
        // Worked: there are 36524 days from 1800-01-01 to 1899-12-30, less the 2 days to
        // 1900-01-01, which gives -36522.
        QCOMPARE(DaySerial("1800-01-01"), std::optional<double>(-36522));
        // An impossible month, or text that is not a date, gives no serial at all.
        QVERIFY(!DaySerial("2007-13-01"));
        QVERIFY(!DaySerial("yesterday"));
        QVERIFY(!WordsOfLanguage("tlh"));
        const Xml boolean("<text:user-field-decl office:value-type='boolean' office:boolean-value='true'/>");
        // A boolean field reads as the number 1 when true.
        QCOMPARE(ReadFieldValue(boolean.root()).number, std::optional<double>(1));
        const Xml string("<text:user-field-decl office:value-type='string' office:string-value='x'/>");
        QCOMPARE(q(ReadFieldValue(string.root()).text), u"x"_s);
        // A string field gives text but no number.
        QVERIFY(!ReadFieldValue(string.root()).number);
    }

    // A style's language, else its parent's; a circle of parents ends.
    void styleLanguages()
    {
        const Xml styles("<office:styles>"
                         "<style:default-style style:family='paragraph'><style:text-properties fo:language='nl'/>"
                         "</style:default-style>"
                         "<style:style style:name='Base' style:family='paragraph'><style:text-properties "
                         "fo:language='it'/></style:style>"
                         "<style:style style:name='Child' style:family='paragraph' style:parent-style-name='Base'/>"
                         "<style:style style:name='A' style:family='text' style:parent-style-name='B'/>"
                         "<style:style style:name='B' style:family='text' style:parent-style-name='A'/>"
                         "</office:styles>");
        StyleLanguages languages;
        languages.addStyles(styles.root());
        // Child has no language of its own, so it takes it from Base in the paragraph family.
        QCOMPARE(languages.languageOf("Child", "paragraph"), std::string_view("it"));
        // In the text family there is no style named Child, so the answer is empty.
        QCOMPARE(languages.languageOf("Child", "text"), std::string_view());
        // A and B name each other as parents. The lookup stops and returns empty instead of
        // looping forever.
        QCOMPARE(languages.languageOf("A", "text"), std::string_view());
        QCOMPARE(languages.defaultLanguage(), std::string_view("nl"));
    }

    // Only references before the last fieldmark's end take their targets' text, and only from
    // targets read by then; a missing target or an unknown format keeps the stored text.
    void referenceUpdates()
    {
        // Offsets: the 7 is byte 8, [old] spans 20–25, [page] 30–36, [gone] 41–47, Beta 48–52 and
        // [late] 53–59.
        std::string out = "Caption 7 Alpha\rsee [old] and [page] and [gone]\rBeta\r[late]";
        ReferenceUpdates updates;
        using Kind = ReferenceUpdates::Kind;
        // Records the sequence number 7 at bytes 8–9 of the caption paragraph.
        updates.sequence("seq", 8, 9);
        // The caption format replaces [old] with Alpha, the text after the number in the caption
        // paragraph.
        updates.reference(Kind::Sequence, "seq", "caption", 20, 25);
        // The page format is not handled, so [page] keeps its stored text.
        updates.reference(Kind::Sequence, "seq", "page", 30, 36);
        // No bookmark named gone is ever recorded, so [gone] stays.
        updates.reference(Kind::Bookmark, "gone", "text", 41, 47);
        updates.markStarts(Kind::Bookmark, "mark", 48);
        // The mark's end is given the text read so far, which ends just after Beta.
        updates.markEnds(Kind::Bookmark, "mark", std::string_view(out).substr(0, 52));
        updates.fieldmarkEnds(53);
        // This reference starts at the fieldmark end, 53, not before it, so [late] is not updated
        // even though its target was read.
        updates.reference(Kind::Bookmark, "mark", "text", 53, 59);
        std::string unchanged = out;
        ReferenceUpdates none;
        none.reference(Kind::Bookmark, "mark", "text", 53, 59);
        // With no sequences or marks recorded, apply leaves the text exactly as it was.
        none.apply(unchanged, false);
        QCOMPARE(unchanged, out);
        updates.apply(out, false);
        QCOMPARE(q(out), u"Caption 7 Alpha\rsee Alpha and [page] and [gone]\rBeta\r[late]"_s);
    }
};

QTEST_GUILESS_MAIN(TestReaderRules)
#include "tst_readerrules.moc"
