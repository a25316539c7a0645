#pragma once

#include "office/odf/BodyTags.h"
#include "office/odf/DataStyles.h"
#include "office/odf/NoteNumbers.h"
#include "office/odf/OdfPackage.h"
#include "office/odf/ReferenceUpdates.h"
#include "office/odf/StyleLanguages.h"
#include "office/package/XmlStream.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TransparentHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
template<class Value> using NameMap = std::unordered_map<std::string, Value, TransparentHash, std::equal_to<>>;

// How bibliography marks are shown: numbered, or by their identifiers.
struct BibliographyStyle
{
    bool numbered = false;
    std::string prefix;
    std::string suffix;
};

// A table's covered cells: a cell covered by a column span adds nothing, a cell covered by a row
// span adds one empty paragraph (the first column of the span only).
struct RowSpan
{
    int lastRow = -1;
    int firstColumn = 0;
};

// Thrown by a walk that meets a sub-table without looking for them: the document is read again,
// looking for them row by row (see BodyTables.cpp).
struct SubTablesFound
{
};

// Reads a document's body as the XML streams past: the text goes out as each element is read,
// and only what a later element needs is kept (the open paragraph's state, a table's spans,
// where a tracked deletion or the styles stand in the XML). Every member that takes the stream
// is called at an element's Start event and leaves the stream at that element's End event.
//
// The walk is in this class's files by concern: paragraphs and text (BodyWalker.cpp), tables
// (BodyTables.cpp), fields (BodyFields.cpp), notes and the common styles (BodyNotes.cpp),
// tracked changes (BodyChanges.cpp).
class BodyWalker
{
public:
    // `subTables`: rows are looked at for sub-tables before they are read; without, a sub-table
    // throws SubTablesFound.
    BodyWalker(const OdfParts &parts, const ReaderLimits &limits, TagMap tags, TextForm form, bool subTables);

    // Where the root's style containers stand, for what needs them later.
    void automaticStylesAt(const XmlStream &stream) { m_automaticStyles = stream; }
    void commonStylesAt(const XmlStream &stream) { m_flatCommonStyles = stream; }
    void masterStylesSeen() { m_flatMasterStyles = true; }

    // The text of office:text, at its Start event; `xmlSize`: the size of all the stream reads.
    std::string walk(XmlStream &stream, std::size_t xmlSize);

    Tag tagOf(std::string_view name) const;

private:
    // BodyWalker.cpp
    void checkDepth(int depth) const;
    void startParagraph();
    void blocks(XmlStream &stream, int depth, bool inListItem);
    void inlines(XmlStream &stream, int depth);
    void text(std::string_view text, bool singleSpaced);
    void raw(std::string_view text);
    int intAttribute(XmlStream &stream, std::string_view name, int fallback, int maximum) const;

    // BodyTables.cpp
    void table(XmlStream &stream, int depth);
    void rows(XmlStream &stream, int depth, std::vector<RowSpan> &spans, int &row, int &columns, bool tableLevel);
    int declaredColumns(XmlStream &stream);
    int tableRow(XmlStream &stream, int depth, std::vector<RowSpan> &spans, int row);
    void cellBlocks(XmlStream &stream, int depth);
    bool hasOneSubTable(XmlStream row);
    std::optional<XmlStream> subTableOf(XmlStream cell);
    void subTableRows(XmlStream &stream, std::vector<XmlStream> &into);
    int rowWithSubTables(XmlStream &stream, int depth);

    // BodyFields.cpp
    static void storedText(XmlStream &stream, std::string &into);
    void storedField(XmlStream &stream);
    void userFieldDeclarations(XmlStream &stream);
    void gatherStyles();
    std::string_view languageAt(XmlStream &stream, pugi::xml_node dataStyle) const;
    std::string userFieldText(XmlStream &stream);
    void dropDown(XmlStream &stream);
    void bibliographyMark(XmlStream &stream);

    // BodyNotes.cpp
    pugi::xml_node commonStyles(bool *layout = nullptr);
    const BibliographyStyle &bibliographyStyle();
    NoteNumbers &noteNumbers();
    void note(XmlStream &stream);

    // BodyChanges.cpp
    void trackedChanges(XmlStream &stream);
    void deletedInline(std::string_view changeId, int depth);
    void deletedParagraphs(XmlStream &stream, int depth, bool &first);
    void deletedBlocks(std::string_view changeId, int depth);

    const QString &m_path;
    const OdfParts &m_parts;
    const ReaderLimits &m_limits;
    TagMap m_tags;
    const bool m_full;

    std::string m_out;
    std::size_t m_paragraphs = 0;
    bool m_ignoreLeadingSpace = true;
    bool m_lastTopBlockIsTable = false;
    ReferenceUpdates m_references;
    std::vector<std::string> m_fieldmarkTypes; // of the fieldmarks open at this point

    // Tables
    const bool m_subTables;

    // Tracked deletions, by change id: the stream at each deletion's Start.
    NameMap<XmlStream> m_deletions;

    // Fields
    NameMap<FieldValue> m_userFields;
    bool m_stylesGathered = false;
    NameMap<pugi::xml_node> m_dataStyles;
    StyleLanguages m_languages;
    std::unordered_map<std::string, std::size_t> m_bibliographyNumbers;
    std::optional<BibliographyStyle> m_bibliographyStyle;

    // The styles: where they stand in this XML, read into trees the first time they are needed.
    std::optional<XmlStream> m_automaticStyles;
    std::optional<XmlStream> m_flatCommonStyles;
    bool m_flatMasterStyles = false;
    pugi::xml_document m_styleTrees;        // the automatic styles, and a flat document's common styles
    std::optional<DocumentXml> m_stylesXml; // a package's styles.xml
    pugi::xml_document m_stylesDocument;
    std::optional<pugi::xml_node> m_commonStyles;
    bool m_hasMasterStyles = false;
    std::optional<NoteNumbers> m_noteNumbers;
};
