#pragma once

#include "office/docx/DocxBody.h"
#include "office/docx/FloatingTables.h"
#include "office/docx/RecomputedReferences.h"
#include "office/docx/UndefinedStyles.h"
#include "office/package/XmlStream.h"

#include <pugixml.hpp>

#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The walk of a WordprocessingML body, by concern: blocks and the text it writes
// (DocxWalker.cpp), tables and rows (DocxTables.cpp), paragraphs, runs and what they hold
// (DocxParagraphs.cpp), fields (DocxFields.cpp), sections and notes (DocxSections.cpp). What the
// walk reads and writes is described with DocxBodyUtf8().

// What a Choice of alternate content may require for the suite to take it: exactly one of these
// prefixes. Any other value, a list of prefixes included, takes the Fallback.
inline constexpr std::string_view understoodRequirements[] = {"wps", "wpg", "w14"};

// The styles part of the package, read when first asked for.
inline DefinedStyles definedStyles(const DocxSettings &settings)
{
    return [&settings]() -> const std::optional<StyleIds> & { return settings.styleIds(); };
}

inline bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A note number format of WordprocessingML as OpenDocument names it.
inline std::string_view numberFormat(std::string_view format, std::string_view fallback)
{
    if (format == "decimal")
        return "1";
    if (format == "upperLetter")
        return "A";
    if (format == "lowerLetter")
        return "a";
    if (format == "upperRoman")
        return "I";
    if (format == "lowerRoman")
        return "i";
    return fallback;
}

struct Field
{
    bool inResult = false;
    bool simple = false;             // a w:fldSimple, whose runs are its result
    std::string instruction;         // its start, enough to tell its kind and a reference's bookmark
    std::size_t resultStart = 0;     // where its result begins in the paragraph being written
    std::size_t resultParagraph = 0; // ... which is this one (see m_paragraphsStarted)

    bool isCondition() const { return kind() == "IF"; }
    // A table of contents, index or bibliography, which the suite makes a section of its own.
    bool isIndex() const { return isOneOf(kind(), {"TOC", "INDEX", "BIBLIOGRAPHY"}); }

    std::string_view kind() const { return word(0); }

    // The instruction's word at `index`, counted from 0.
    std::string_view word(int index) const
    {
        std::string_view rest = instruction;
        for (;; --index) {
            rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
            const std::string_view word = rest.substr(0, rest.find(' '));
            if (index == 0 || word.empty())
                return word;
            rest.remove_prefix(word.size());
        }
    }
};

struct NoteCounter
{
    std::string format;
    int next = 1;
};

// What the walk reads of a paragraph's properties (w:pPr, which comes first in a paragraph).
struct ParagraphProperties
{
    bool frame = false;   // a framed paragraph (w:framePr) ...
    bool dropCap = false; // ... that is a drop cap
    std::string style;
    std::unique_ptr<pugi::xml_document> sectionTree; // a section break's w:sectPr
    pugi::xml_node section;
};

// The text an element holds directly (up to any element in it), and the stream at its End. Text
// may come in pieces, each a view that lasts only until the next event: they are joined in
// `buffer`.
inline std::string_view ownText(XmlStream &stream, std::string &buffer)
{
    const std::size_t depth = stream.depth();
    buffer.clear();
    while (stream.next() == XmlStream::Event::Text)
        buffer += stream.text();
    stream.finishElement(depth);
    return buffer;
}

inline bool isNoteReference(std::string_view name)
{
    return name == "w:footnoteReference" || name == "w:endnoteReference";
}

// Whether the elements the stream reads, up to the End of the element open at `depth` (0: to the
// stream's end), hold a note reference.
inline bool holdsNoteReference(XmlStream stream, std::size_t depth)
{
    for (;;) {
        switch (stream.next()) {
        case XmlStream::Event::Finish:
            return false;
        case XmlStream::Event::End:
            if (stream.depth() == depth)
                return false;
            break;
        case XmlStream::Event::Start:
            if (isNoteReference(stream.name()))
                return true;
            break;
        case XmlStream::Event::Text:
            break;
        }
    }
}

// Reads the content of alternate content that applies: the first Choice whose requirement the
// suite understands, else the first Fallback. `read` is called at that element's Start.
template<class Read> void readChosen(XmlStream &alternate, Read read)
{
    std::optional<XmlStream> fallback;
    bool chosen = false;
    while (alternate.nextChild()) {
        const std::string_view name = alternate.name();
        if (!chosen && name == "mc:Choice") {
            const std::string_view requirement = alternate.attribute("Requires");
            if (std::find(std::begin(understoodRequirements), std::end(understoodRequirements), requirement) !=
                std::end(understoodRequirements)) {
                chosen = true;
                read(alternate);
                continue;
            }
        } else if (!chosen && !fallback && name == "mc:Fallback") {
            fallback = alternate;
        }
        alternate.skipElement();
    }
    if (!chosen && fallback)
        read(*fallback);
}

// Reads the first w:sdtContent of a content control; `read` is called at its Start.
template<class Read> void readContent(XmlStream &control, Read read)
{
    bool done = false;
    while (control.nextChild()) {
        if (!done && control.name() == "w:sdtContent") {
            done = true;
            read(control);
        } else {
            control.skipElement();
        }
    }
}

class DocxWalker
{
public:
    DocxWalker(const QString &path, const ReaderLimits &limits, TextForm form, const ChunkReader &chunk,
               const DocxSettings &settings, const PartReader &relatedPart, std::string_view xml)
        : m_path(path), m_limits(limits), m_full(form == TextForm::Full), m_chunk(chunk), m_settings(settings),
          m_relatedPart(relatedPart), m_styles(definedStyles(settings)), m_xml(xml)
    {
    }

    // The body's text, from its Start event.
    std::string walk(XmlStream &body);

private:
    void checkDepth(int depth) const;

    // The body's own section properties, its last element: found from the end of the part, so
    // that the body is read once; read through when names are read by namespace.
    pugi::xml_node finalSection(const XmlStream &body);

    void configureNotes(pugi::xml_node section);

    // Block level: the body, a cell, a block content control or custom XML, tracked changes.
    // `body`: the document's body; `bodyElement`: a w:body, the document's or a chunk's.
    void blocks(XmlStream &stream, int depth, bool body = false, bool bodyElement = false);

    // A block content control: a gallery (w:docPartObj) changes how an index in it splits. In a
    // body element, its section breaks are the body's.
    void blockControl(XmlStream &control, int depth, bool bodyElement);

    // A Word document embedded as a chunk: its body's blocks in place.
    void embedded(const std::string &relationshipId, int depth);

    // Returns whether the table was read: a floating table may be left out.
    bool table(XmlStream &stream, int depth, bool opensContainer, bool continuesTable, std::size_t sinceTable);

    // The suite keeps a floating table in the text when a note reference comes after the table
    // before it and no later than the second paragraph after it (found by comparing).
    static bool noteReferenceNear(const XmlStream &table, std::size_t sinceTable);

    // The table with the tables that follow it, as siblings in a tree of their own.
    static bool floatingTableLeavesText(const XmlStream &table, const PageSection &section);

    void rows(XmlStream &stream, int depth);

    // Empty cells a row's properties ask for before and after its own.
    void row(XmlStream &stream, int depth);

    // An element of a row: a cell, or a content control or custom XML around cells.
    void cell(XmlStream &stream, int depth);

    void cells(XmlStream &stream, int depth);

    static void readProperties(XmlStream &stream, ParagraphProperties &read);

    void paragraph(XmlStream &stream, int depth, bool firstInBody, bool opensContainer, bool body, bool bodyElement);

    // Whether a paragraph without text holds what the suite's import takes for content: a
    // drawing or VML shape, a field, an inline content control, or a w:t of white space that
    // does not preserve it. `content` is at the Start of the element after its properties.
    static bool holdsContent(XmlStream content, std::size_t paragraphDepth);

    // The spaces, no-break spaces and tabs that end the paragraph, back to the last line break,
    // field, inline content control or note reference, are dropped.
    void trimEnd();

    // A table of contents, index or bibliography that begins after text in its paragraph ends
    // the paragraph there once its result goes on in it. In a gallery content control the
    // suite moves the line break before it into a paragraph of its own; a last character that
    // is part of a word stays where it is (the suite would cut the word).
    void indexStarts();

    // Where trimming the paragraph's end stops: what comes before stays.
    void stopTrim() { m_trimStop = m_paragraph.size(); }

    void emitParagraph(std::string_view text);

    // Whether text at this point shows: outside fields, or in the result of the innermost open
    // one, when no condition's instruction holds it.
    bool shows() const;

    void put(std::string_view text);

    void inlines(XmlStream &stream, int depth, bool check = true);

    // An element in a paragraph, at its Start.
    void inlineElement(XmlStream &stream, int depth);

    void run(XmlStream &stream, int depth);

    void readRubyBase(XmlStream &ruby, int depth);

    void fieldCharacter(std::string_view type);

    // Whether an element, at its Start, has a child of that name; the stream stays where it is.
    static bool holdsChild(const XmlStream &element, std::string_view name);

    // A VML shape positioned on the page rather than in the line.
    static bool isFloatingVml(const XmlStream &picture);

    // A reference's result, read whole in one paragraph, may be recomputed from its bookmark;
    // the end of a field mark recomputes every reference read so far.
    void fieldEnds(const Field &field);

    // The suite reads a section's headers and footers after its body: a field mark in one of
    // them recomputes the references read so far.
    void sectionEnds(pugi::xml_node properties);

    // Whether a header or footer holds a field the suite keeps as a field mark. A part that is
    // not well-formed holds none.
    static bool holdsFieldMark(std::optional<DocumentXml> part);

    // A floating shape splits its paragraph at a page break before it, even with nothing on
    // either side, and takes back the split of a column break before it.
    void floatingShape();

    // w:instrText: a field's instruction, of which the start is kept; in a w:fldSimple, where
    // Word never writes it, the suite reads it as the field's result.
    void instruction(XmlStream &stream);

    // w:t: without xml:space="preserve", the white space at either end is dropped; a line
    // feed inside becomes a space.
    void text(XmlStream &stream);

    const QString &m_path;
    const ReaderLimits &m_limits;
    const bool m_full;
    const ChunkReader &m_chunk;
    const DocxSettings &m_settings;
    const PartReader &m_relatedPart;
    std::unordered_map<std::string, bool> m_partsHoldFieldMarks; // by relationship id
    std::string m_out;
    std::size_t m_paragraphs = 0;
    std::string m_paragraph;
    std::string m_buffer; // text that came in pieces
    bool m_splitPending = false;
    bool m_lastWasLineBreak = false; // the paragraph's text ends with a line break
    bool m_pageBreakSeen = false;    // a page break since the paragraph's last split
    bool m_columnSplitPending = false;
    bool m_firstInSection = true; // the next body paragraph opens its section
    // The section opened with a table, and no page break has come since in its body paragraphs
    // (the suite starts a section of its own at one).
    bool m_sectionOpensWithTable = false;
    bool m_afterFrame = false;    // the last body element was a framed paragraph
    bool m_opensSection = false;  // the current paragraph does
    bool m_breakEndsBody = false; // the body's last element so far is a paragraph with a section break
    int m_galleries = 0;          // gallery content controls (w:docPartObj) the walk is in
    bool m_joinNext = false;
    std::vector<Field> m_fields; // open fields, innermost last
    RecomputedReferences m_references;
    std::size_t m_paragraphsStarted = 0;          // paragraphs begun, splits included
    std::optional<std::size_t> m_paragraphOffset; // where the paragraph's text went, once written
    UndefinedStyles m_styles;
    std::vector<int> m_tables; // the tables around the walk, outermost first
    int m_nextTable = 0;
    int m_lastTable = 0; // the id of the table last read
    NoteCounter m_footnotes;
    NoteCounter m_endnotes;
    std::vector<PageSection> m_sections;  // the body's, once a floating table needs them; never empty then
    std::size_t m_sectionIndex = 0;       // the body's section the walk is in
    std::string_view m_xml;               // the main part
    XmlStream m_body{std::string_view()}; // at the body's Start
    pugi::xml_document m_bodySection;     // the body's own section properties
    int m_cellDepth = 0;                  // table cells the walk is in
    std::size_t m_trimStop = 0;           // see stopTrim()
};
