#include "office/odf/BodyText.h"

#include "office/odf/CanonicalNames.h"
#include "office/odf/DataStyles.h"
#include "office/package/DocumentUtf8.h"
#include "office/odf/LanguageTables.h"
#include "office/odf/NoteNumbers.h"
#include "office/odf/OdfNames.h"
#include "office/odf/ReferenceUpdates.h"
#include "office/odf/SingleSpaces.h"
#include "office/odf/StyleLanguages.h"
#include "office/odf/SuiteNamespaces.h"
#include "platform/Failure.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

enum class Ns { Office, Text, Table, Draw, Field, LoExt, Other };

constexpr std::string_view textNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view xhtmlNamespace = "http://www.w3.org/1999/xhtml";

constexpr std::pair<std::string_view, Ns> namespaceUris[] = {
    {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", Ns::Office},
    {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", Ns::Text},
    {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", Ns::Table},
    {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", Ns::Draw},
    {"urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0", Ns::Field},
    {"urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0", Ns::LoExt},
};

// What an element means for the text.
enum class Tag {
    Unknown, // of a namespace the suite knows, but not one we read: adds nothing
    Foreign, // of a namespace the suite does not know, or of none: as if it were not there
    ByName,  // (a prefix's entry) an unknown name of the text or XHTML namespace: see nameDecides()
    // structure
    Body,
    OfficeText,
    Paragraph,
    Heading,
    Container,
    Section, // a container that shows as one empty paragraph when it holds none
    Table,
    TableRow,
    TableCell,
    CoveredCell,
    Skip,
    // inside a paragraph
    Space,
    Tab,
    LineBreak,
    Transparent,
    Nothing,
    SoftPageBreak, // adds nothing, but ends leading space as a field does
    Note,
    NoteCitation,
    // references and what they point to
    Mark,
    MarkStart,
    MarkEnd,
    Sequence,
    Reference,
    FieldmarkStart,
    FieldmarkEnd,
    Annotation,
    RubyText,
    Change,
    Field,
    HiddenText,
    VariableSet,
    UserFieldGet,
    DropDown,
    Script,
    BibliographyMark,
    ListNumber,
    TrackedChanges,
    UserFieldDecls,
};

struct TagName
{
    Ns ns;
    std::string_view local;
    Tag tag;
};

constexpr TagName tagNames[] = {
    {Ns::Office, "body", Tag::Body},
    {Ns::Office, "text", Tag::OfficeText},
    {Ns::Office, "annotation", Tag::Annotation},
    {Ns::Office, "annotation-end", Tag::Nothing},
    {Ns::Office, "forms", Tag::Skip},
    {Ns::Text, "p", Tag::Paragraph},
    {Ns::Text, "h", Tag::Heading},
    {Ns::Text, "list", Tag::Container},
    {Ns::Text, "list-item", Tag::Container},
    {Ns::Text, "list-header", Tag::Container},
    {Ns::Text, "numbered-paragraph", Tag::Container},
    {Ns::Text, "section", Tag::Section},
    {Ns::Text, "index-body", Tag::Section},
    {Ns::Text, "index-title", Tag::Container},
    {Ns::Text, "table-of-content", Tag::Container},
    {Ns::Text, "alphabetical-index", Tag::Container},
    {Ns::Text, "illustration-index", Tag::Container},
    {Ns::Text, "table-index", Tag::Container},
    {Ns::Text, "object-index", Tag::Container},
    {Ns::Text, "user-index", Tag::Container},
    {Ns::Text, "bibliography", Tag::Container},
    {Ns::Text, "tracked-changes", Tag::TrackedChanges},
    {Ns::Text, "user-field-decls", Tag::UserFieldDecls},
    {Ns::Text, "number", Tag::ListNumber},
    {Ns::Text, "s", Tag::Space},
    {Ns::Text, "tab", Tag::Tab},
    {Ns::Text, "line-break", Tag::LineBreak},
    {Ns::Text, "span", Tag::Transparent},
    {Ns::Text, "a", Tag::Transparent},
    {Ns::Text, "meta", Tag::Transparent},
    {Ns::Text, "meta-field", Tag::Transparent},
    {Ns::Text, "ruby", Tag::Transparent},
    {Ns::Text, "ruby-base", Tag::Transparent},
    {Ns::Text, "ruby-text", Tag::RubyText},
    {Ns::Text, "soft-page-break", Tag::SoftPageBreak},
    {Ns::Text, "bookmark", Tag::Mark},
    {Ns::Text, "bookmark-start", Tag::MarkStart},
    {Ns::Text, "bookmark-end", Tag::MarkEnd},
    {Ns::Text, "reference-mark", Tag::Mark},
    {Ns::Text, "reference-mark-start", Tag::MarkStart},
    {Ns::Text, "reference-mark-end", Tag::MarkEnd},
    {Ns::Text, "sequence", Tag::Sequence},
    {Ns::Text, "sequence-ref", Tag::Reference},
    {Ns::Text, "bookmark-ref", Tag::Reference},
    {Ns::Text, "reference-ref", Tag::Reference},
    {Ns::Text, "toc-mark", Tag::Nothing},
    {Ns::Text, "toc-mark-start", Tag::Nothing},
    {Ns::Text, "toc-mark-end", Tag::Nothing},
    {Ns::Text, "alphabetical-index-mark", Tag::Nothing},
    {Ns::Text, "alphabetical-index-mark-start", Tag::Nothing},
    {Ns::Text, "alphabetical-index-mark-end", Tag::Nothing},
    {Ns::Text, "user-index-mark", Tag::Nothing},
    {Ns::Text, "user-index-mark-start", Tag::Nothing},
    {Ns::Text, "user-index-mark-end", Tag::Nothing},
    {Ns::Text, "change-start", Tag::Nothing},
    {Ns::Text, "change-end", Tag::Nothing},
    {Ns::Text, "change", Tag::Change},
    {Ns::Text, "note", Tag::Note},
    {Ns::Text, "note-citation", Tag::NoteCitation},
    {Ns::Text, "hidden-text", Tag::HiddenText},
    {Ns::Text, "variable-set", Tag::VariableSet},
    {Ns::Text, "user-field-get", Tag::UserFieldGet},
    {Ns::Text, "drop-down", Tag::DropDown},
    {Ns::Text, "script", Tag::Script},
    {Ns::Text, "hidden-paragraph", Tag::Script},
    {Ns::Text, "bibliography-mark", Tag::BibliographyMark},
    {Ns::Field, "fieldmark", Tag::Nothing},
    {Ns::Field, "fieldmark-start", Tag::FieldmarkStart},
    {Ns::Field, "fieldmark-end", Tag::FieldmarkEnd},
    {Ns::LoExt, "content-control", Tag::Transparent},
    {Ns::LoExt, "line-break", Tag::LineBreak},
    {Ns::Table, "table", Tag::Table},
    {Ns::Table, "table-header-rows", Tag::Container},
    {Ns::Table, "table-rows", Tag::Container},
    {Ns::Table, "table-row-group", Tag::Skip}, // the suite's text documents drop row groups
    {Ns::Table, "table-row", Tag::TableRow},
    {Ns::Table, "table-cell", Tag::TableCell},
    {Ns::Table, "covered-table-cell", Tag::CoveredCell},
};

// Fields whose text is the value the document stores as the element's text.
constexpr std::string_view storedValueFields[] = {
    "date",
    "time",
    "page-number",
    "page-continuation",
    "page-count",
    "paragraph-count",
    "word-count",
    "character-count",
    "table-count",
    "image-count",
    "object-count",
    "chapter",
    "variable-get",
    "variable-input",
    "user-field-input",
    "expression",
    "text-input",
    "placeholder",
    "conditional-text",
    "note-ref",
    "author-name",
    "author-initials",
    "title",
    "subject",
    "description",
    "keywords",
    "initial-creator",
    "creation-date",
    "creation-time",
    "creator",
    "modification-date",
    "modification-time",
    "print-date",
    "print-time",
    "printed-by",
    "editing-cycles",
    "editing-duration",
    "file-name",
    "template-name",
    "user-defined",
    "sender-firstname",
    "sender-lastname",
    "sender-initials",
    "sender-title",
    "sender-position",
    "sender-email",
    "sender-phone-private",
    "sender-fax",
    "sender-company",
    "sender-phone-work",
    "sender-street",
    "sender-city",
    "sender-postal-code",
    "sender-country",
    "sender-state-or-province",
    "execute-macro",
    "page-variable-get",
    "page-variable-set",
    "database-display",
    "database-name",
    "database-next",
    "database-row-select",
    "database-row-number",
    "dde-connection",
    "measure",
    "sheet-name",
    "table-formula",
    "text-field",
};

struct TransparentHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
// The qualified element names a document uses for what we read, looked up once per element:
// an open-addressed table.
class TagMap
{
public:
    void emplace(std::string name, Tag tag)
    {
        if (find(name))
            return;
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            grow();
        m_entries.push_back({std::move(name), tag});
        place(m_entries.size() - 1);
    }

    // The tag of a name, or none.
    const Tag *find(std::string_view name) const { return lookup(name, hashOf(name)); }

private:
    struct Entry
    {
        std::string name;
        Tag tag;
    };

    // The length and the last eight bytes, mixed by one multiplication: prefixes are few and
    // local names differ at their ends, and hashing all of a long name byte by byte costs more
    // than the rare extra probe.
    static std::uint64_t hashOf(std::string_view name)
    {
        std::uint64_t tail = 0;
        if (name.size() >= sizeof tail) {
            std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
        } else {
            for (const char c : name)
                tail = (tail << 8) | static_cast<unsigned char>(c);
        }
        const std::uint64_t hash = (tail ^ (std::uint64_t(name.size()) << 56)) * 0x9E3779B97F4A7C15ULL;
        return hash ^ (hash >> 32);
    }

    const Tag *lookup(std::string_view name, std::uint64_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0)
                return nullptr;
            const Entry &entry = m_entries[slot - 1];
            if (entry.name == name)
                return &entry.tag;
        }
    }

    void place(std::size_t index)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = std::size_t(hashOf(m_entries[index].name)) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = std::uint32_t(index + 1);
    }

    void grow()
    {
        m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), 0);
        for (std::size_t index = 0; index < m_entries.size(); ++index)
            place(index);
    }

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots; // 0 empty, else an entry's index + 1
};

// The qualified names this document uses for the elements we know, from the prefixes its root
// element declares.
TagMap tagsForDocument(pugi::xml_node root)
{
    std::unordered_map<Ns, std::vector<std::string>> prefixes;
    TagMap tags;
    for (pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (!name.starts_with("xmlns:"))
            continue;
        // "prefix:" stands for every other element of a namespace the suite knows. In the text
        // and XHTML namespaces, the name decides.
        const std::string_view uri = attribute.value();
        if (uri == textNamespace || uri == xhtmlNamespace)
            tags.emplace(std::string(name.substr(6)) + ':', Tag::ByName);
        else if (IsSuiteNamespace(uri))
            tags.emplace(std::string(name.substr(6)) + ':', Tag::Unknown);
        for (const auto &[uri, ns] : namespaceUris) {
            if (uri == attribute.value())
                prefixes[ns].emplace_back(name.substr(6));
        }
    }
    const auto add = [&](Ns ns, std::string_view local, Tag tag) {
        for (const std::string &prefix : prefixes[ns])
            tags.emplace(prefix + ':' + std::string(local), tag);
    };
    for (const TagName &known : tagNames)
        add(known.ns, known.local, known.tag);
    for (std::string_view field : storedValueFields)
        add(Ns::Text, field, Tag::Field);
    return tags;
}

enum CharacterClass : unsigned char { Ordinary, Space, End };
constexpr auto characterClass = [] {
    std::array<CharacterClass, 256> classes{};
    classes[' '] = classes['\t'] = classes['\n'] = classes['\r'] = Space;
    classes['\0'] = End;
    return classes;
}();

int intAttribute(pugi::xml_node node, const char *name, int fallback, int maximum)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return fallback;
    return std::clamp(attribute.as_int(fallback), 1, maximum);
}

// A table's covered cells: a cell covered by a column span adds nothing, a cell covered by a
// row span adds one empty paragraph (the first column of the span only).
struct RowSpan
{
    int lastRow = -1;
    int firstColumn = 0;
};

// How bibliography marks are shown: numbered, or by their identifiers.
struct BibliographyStyle
{
    bool numbered = false;
    std::string prefix;
    std::string suffix;
};

class BodyWalker
{
public:
    BodyWalker(const OdfParts &parts, const ReaderLimits &limits, TagMap tags, TextForm form, pugi::xml_node root)
        : m_path(parts.path()), m_parts(parts), m_limits(limits), m_tags(std::move(tags)),
          m_full(form == TextForm::Full)
    {
        m_root = root;
    }

    std::string walk(pugi::xml_node officeText, std::size_t xmlSize)
    {
        // The text is most of a document's XML; room for half of it saves most regrowth.
        m_out.reserve(xmlSize / 2);
        collectDeclarations(officeText);
        blocks(officeText, 1);
        if (lastBlockIsTable(officeText)) {
            // The suite always keeps a paragraph after a table that ends the body.
            startParagraph();
        }
        m_references.apply(m_out, m_full);
        return std::move(m_out);
    }

private:
    Tag tagOf(pugi::xml_node node) const
    {
        if (const Tag *found = m_tags.find(node.name()))
            return *found;
        const std::string_view name = node.name();
        const std::size_t colon = name.find(':');
        if (colon == std::string_view::npos)
            return nameDecides(name);
        if (const Tag *ofPrefix = m_tags.find(name.substr(0, colon + 1)))
            return *ofPrefix == Tag::ByName ? nameDecides(name.substr(colon + 1)) : *ofPrefix;
        return Tag::Foreign;
    }

    // An element of no namespace, of XHTML, or an unknown one of the text namespace: the suite
    // drops it with its content when its name is one OpenDocument defines, and reads through it
    // otherwise.
    static Tag nameDecides(std::string_view localName) { return IsOdfName(localName) ? Tag::Unknown : Tag::Foreign; }

    // Attributes are looked up under their usual prefixes, which every producer writes.
    static std::string_view attribute(pugi::xml_node node, const char *name) { return node.attribute(name).value(); }

    void checkDepth(int depth) const
    {
        if (depth > m_limits.maximumDepth)
            FailReading(m_path, u"is nested too deeply: over " + QString::number(m_limits.maximumDepth) + u" levels.");
    }

    void collectDeclarations(pugi::xml_node officeText)
    {
        for (pugi::xml_node child : officeText.children()) {
            switch (tagOf(child)) {
            case Tag::TrackedChanges:
                for (pugi::xml_node region : child.children()) {
                    const char *id = region.attribute("text:id").value();
                    for (pugi::xml_node change : region.children()) {
                        if (std::string_view(change.name()).ends_with(":deletion"))
                            m_deletions.emplace(id, change);
                    }
                }
                break;
            case Tag::UserFieldDecls:
                for (pugi::xml_node declaration : child.children())
                    m_userFields.emplace(declaration.attribute("text:name").value(), ReadFieldValue(declaration));
                break;
            default:
                break;
            }
        }
    }

    // The styles a user field's value is shown by, and the languages of text: from the
    // document's own styles and its common styles, gathered when a field first needs them.
    void gatherStyles()
    {
        if (m_stylesGathered)
            return;
        m_stylesGathered = true;
        // The common styles (in the same XML for a flat document), then the document's own.
        for (pugi::xml_node container : {commonStyles(), m_root.child("office:automatic-styles")}) {
            m_languages.addStyles(container);
            for (pugi::xml_node style : container.children()) {
                if (IsDataStyle(style))
                    m_dataStyles.emplace(style.attribute("style:name").value(), style);
            }
        }
    }

    // The language a field's value is shown in: its data style's own, else that of the text
    // around it (its spans, innermost first, then its paragraph), else the default style's,
    // else English, the suite's own.
    std::string_view languageAt(pugi::xml_node field, pugi::xml_node dataStyle) const
    {
        if (const std::string_view own = attribute(dataStyle, "number:language"); !own.empty())
            return own;
        for (pugi::xml_node at = field.parent(); at; at = at.parent()) {
            const Tag tag = tagOf(at);
            const bool paragraph = tag == Tag::Paragraph || tag == Tag::Heading;
            const std::string_view style = attribute(at, "text:style-name");
            if (!style.empty()) {
                const std::string_view language = m_languages.languageOf(style, paragraph ? "paragraph" : "text");
                if (!language.empty())
                    return language;
            }
            if (paragraph)
                break;
        }
        const std::string_view fallback = m_languages.defaultLanguage();
        return fallback.empty() ? std::string_view("en") : fallback;
    }

    // A user field's value as the suite shows it: formatted by its data style in the language
    // of its text; a language we hold no words for keeps the field's stored text.
    std::string userFieldText(pugi::xml_node field)
    {
        std::string text;
        const auto found = m_userFields.find(attribute(field, "text:name"));
        if (found == m_userFields.end()) {
            storedText(field, text);
            return text;
        }
        const std::string_view styleName = attribute(field, "style:data-style-name");
        if (!styleName.empty() && found->second.number) {
            gatherStyles();
            if (const auto style = m_dataStyles.find(styleName); style != m_dataStyles.end()) {
                const LanguageWords *words = WordsOfLanguage(languageAt(field, style->second));
                if (!words) {
                    storedText(field, text);
                    return text;
                }
                if (std::optional<std::string> shown = FormatWithDataStyle(style->second, *found->second.number, *words))
                    return std::move(*shown);
            }
        }
        return found->second.text;
    }

    bool lastBlockIsTable(pugi::xml_node officeText) const
    {
        for (pugi::xml_node child = officeText.last_child(); child; child = child.previous_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const Tag tag = tagOf(child);
            if (tag == Tag::Skip || tag == Tag::TrackedChanges || tag == Tag::UserFieldDecls || tag == Tag::Unknown ||
                tag == Tag::Foreign)
                continue;
            return tag == Tag::Table;
        }
        return false;
    }

    void startParagraph()
    {
        if (m_paragraphs > 0)
            m_out += m_full ? "\r\n" : "\r";
        ++m_paragraphs;
        m_ignoreLeadingSpace = true;
    }

    void blocks(pugi::xml_node parent, int depth)
    {
        checkDepth(depth);
        for (pugi::xml_node child : parent.children()) {
            if (child.type() != pugi::node_element)
                continue;
            switch (tagOf(child)) {
            case Tag::Heading:
                // A heading without a level is of level 1; each of level 1 starts a chapter.
                if (child.attribute("text:outline-level").as_int(1) == 1)
                    noteNumbers().chapterStarts();
                [[fallthrough]];
            case Tag::Paragraph:
                startParagraph();
                inlines(child, depth + 1);
                break;
            case Tag::Container:
            case Tag::TableCell:
            case Tag::Foreign:
                blocks(child, depth + 1);
                break;
            case Tag::Section: {
                // An empty section or index body shows as an empty paragraph (a nest of them once).
                const std::size_t before = m_paragraphs;
                blocks(child, depth + 1);
                if (m_paragraphs == before)
                    startParagraph();
                break;
            }
            case Tag::Table:
                // The suite drops a table that stands in a list item, which the format does
                // not allow there.
                if (!isListItem(parent))
                    table(child, depth + 1);
                break;
            case Tag::Change:
                deletedBlocks(child, depth + 1);
                break;
            default:
                break;
            }
        }
    }

    static bool isListItem(pugi::xml_node node)
    {
        const std::string_view name = node.name();
        return name.ends_with(":list-item") || name.ends_with(":list-header");
    }

    void table(pugi::xml_node table, int depth)
    {
        std::vector<RowSpan> spans;
        int row = 0;
        rows(table, depth, spans, row, declaredColumns(table));
    }

    // The columns a table declares (none when it declares none), with their repeats.
    int declaredColumns(pugi::xml_node parent) const
    {
        static constexpr int maximumColumns = 1 << 14;
        int columns = 0;
        for (pugi::xml_node child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "table:table-column")
                columns += intAttribute(child, "table:number-columns-repeated", 1, maximumColumns);
            else if (name == "table:table-columns" || name == "table:table-header-columns" ||
                     name == "table:table-column-group")
                columns += declaredColumns(child);
            columns = std::min(columns, maximumColumns);
        }
        return columns;
    }

    void rows(pugi::xml_node parent, int depth, std::vector<RowSpan> &spans, int &row, int columns)
    {
        checkDepth(depth);
        for (pugi::xml_node child : parent.children()) {
            switch (tagOf(child)) {
            case Tag::Container: // header rows, row lists
                rows(child, depth + 1, spans, row, columns);
                break;
            case Tag::TableRow:
                // A repeated row appears once, as the suite reads it.
                if (hasOneSubTable(child)) {
                    row += rowWithSubTables(child, depth + 1);
                } else if (tableRow(child, depth + 1, spans, row++) < columns) {
                    // A row that covers fewer columns than the table declares is followed by
                    // one empty paragraph. Cells beyond the declared columns are kept, where
                    // the suite drops them and the author's text with them.
                    startParagraph();
                }
                break;
            default:
                break;
            }
        }
    }

    // The sub-table a cell holds, if it holds one.
    pugi::xml_node subTableOf(pugi::xml_node cell) const
    {
        for (pugi::xml_node child : cell.children()) {
            // Cells hold paragraphs almost always: the attribute passes them by quickly.
            if (attribute(child, "table:is-sub-table") == "true" && tagOf(child) == Tag::Table)
                return child;
        }
        return {};
    }

    // The suite merges a row's sub-table into the parent's grid only when the row has one:
    // two in a row stay ordinary nested tables.
    bool hasOneSubTable(pugi::xml_node rowNode) const
    {
        int subTables = 0;
        for (pugi::xml_node cell : rowNode.children()) {
            if (subTableOf(cell) && tagOf(cell) == Tag::TableCell)
                ++subTables;
        }
        return subTables == 1;
    }

    // The sub-table's rows, however they are grouped.
    void subTableRows(pugi::xml_node parent, std::vector<pugi::xml_node> &into) const
    {
        for (pugi::xml_node child : parent.children()) {
            const Tag tag = tagOf(child);
            if (tag == Tag::TableRow)
                into.push_back(child);
            else if (tag == Tag::Container)
                subTableRows(child, into);
        }
    }

    // The suite merges a sub-table into its parent's grid: the row that holds it becomes as
    // many rows as the sub-table has, a sub-table cell gives its own rows' cells one row at a
    // time, and every other cell of the row spans all of them, each covered box adding one
    // empty paragraph; a covered cell of the row adds nothing. Returns how many rows the row
    // became.
    int rowWithSubTables(pugi::xml_node rowNode, int depth)
    {
        checkDepth(depth);
        struct Part
        {
            pugi::xml_node cell;
            std::vector<pugi::xml_node> subRows; // for a sub-table cell
            std::vector<RowSpan> subSpans;
        };
        std::vector<Part> parts;
        std::size_t height = 1;
        for (pugi::xml_node cell : rowNode.children()) {
            const Tag tag = tagOf(cell);
            if (tag != Tag::TableCell && tag != Tag::CoveredCell)
                continue;
            Part part{cell, {}, {}};
            if (tag == Tag::TableCell) {
                if (const pugi::xml_node subTable = subTableOf(cell))
                    subTableRows(subTable, part.subRows);
            }
            height = std::max(height, part.subRows.size());
            parts.push_back(std::move(part));
        }
        for (std::size_t line = 0; line < height; ++line) {
            for (Part &part : parts) {
                if (!part.subRows.empty()) {
                    if (line < part.subRows.size())
                        tableRow(part.subRows[line], depth + 1, part.subSpans, int(line));
                } else if (tagOf(part.cell) == Tag::TableCell) {
                    if (line == 0) {
                        const std::size_t before = m_paragraphs;
                        blocks(part.cell, depth + 1);
                        if (m_paragraphs == before)
                            startParagraph();
                    } else {
                        startParagraph();
                    }
                }
            }
        }
        return int(height);
    }

    // Returns how many columns the row's cells cover.
    int tableRow(pugi::xml_node rowNode, int depth, std::vector<RowSpan> &spans, int row)
    {
        checkDepth(depth);
        static constexpr int maximumRepeat = 1024;
        int column = 0;
        int columnSpanEnd = 0;
        for (pugi::xml_node cell : rowNode.children()) {
            const Tag tag = tagOf(cell);
            if (tag != Tag::TableCell && tag != Tag::CoveredCell)
                continue;
            const int repeat = intAttribute(cell, "table:number-columns-repeated", 1, maximumRepeat);
            for (int copy = 0; copy < repeat; ++copy, ++column) {
                if (std::size_t(column) >= spans.size())
                    spans.resize(std::size_t(column) + 1);
                if (tag == Tag::TableCell) {
                    // Every cell holds at least one paragraph, even when the file stores none.
                    const std::size_t before = m_paragraphs;
                    blocks(cell, depth + 1);
                    if (m_paragraphs == before)
                        startParagraph();
                    const int columnsSpanned = intAttribute(cell, "table:number-columns-spanned", 1, maximumRepeat);
                    const int rowsSpanned = intAttribute(cell, "table:number-rows-spanned", 1, 1 << 20);
                    columnSpanEnd = column + columnsSpanned;
                    if (rowsSpanned > 1) {
                        if (spans.size() < std::size_t(columnSpanEnd))
                            spans.resize(std::size_t(columnSpanEnd));
                        for (int c = column; c < columnSpanEnd; ++c)
                            spans[std::size_t(c)] = {row + rowsSpanned - 1, column};
                    }
                } else if (column >= columnSpanEnd) {
                    const RowSpan &span = spans[std::size_t(column)];
                    const bool insideRowSpan = row <= span.lastRow;
                    if (!insideRowSpan || span.firstColumn == column)
                        startParagraph();
                }
            }
        }
        return column;
    }

    void deletedBlocks(pugi::xml_node change, int depth)
    {
        const auto found = m_deletions.find(attribute(change, "text:change-id"));
        if (found != m_deletions.end())
            blocks(found->second, depth + 1);
    }

    // XML white space collapses: a run becomes one space, dropped at the start of a paragraph
    // and after another collapsed space.
    void text(const char *c)
    {
        if (const std::string_view whole(c); HasOnlySingleSpaces(whole)) {
            const std::string_view kept = whole.starts_with(' ') && m_ignoreLeadingSpace ? whole.substr(1) : whole;
            if (!kept.empty()) {
                m_out += kept;
                m_ignoreLeadingSpace = kept.back() == ' ';
            }
            return;
        }
        const auto classOf = [](const char *at) { return characterClass[static_cast<unsigned char>(*at)]; };
        for (;;) {
            // Words with single spaces between them stand as they are: copy them in one piece.
            const char *run = c;
            for (;;) {
                while (classOf(c) == Ordinary)
                    ++c;
                if (*c == ' ' && c != run && classOf(c + 1) == Ordinary)
                    ++c;
                else
                    break;
            }
            if (c != run) {
                m_out.append(run, std::size_t(c - run));
                m_ignoreLeadingSpace = false;
            }
            if (*c == '\0')
                return;
            while (classOf(c) == Space)
                ++c;
            if (!m_ignoreLeadingSpace)
                m_out += ' ';
            m_ignoreLeadingSpace = true;
        }
    }

    void raw(std::string_view text)
    {
        if (m_full) {
            m_out += text;
        } else {
            std::copy_if(text.begin(), text.end(), std::back_inserter(m_out),
                         [](char c) { return c != '\n' && c != '\t'; });
        }
        m_ignoreLeadingSpace = false;
    }

    static void storedText(pugi::xml_node node, std::string &into)
    {
        into += node.value(); // text that is an element's only child is kept in the element
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                into += child.value();
            else if (child.type() == pugi::node_element)
                storedText(child, into);
        }
    }

    void inlines(pugi::xml_node parent, int depth)
    {
        checkDepth(depth);
        // Text that is an element's only child is kept in the element itself (no node of its own).
        if (const char *embedded = parent.value(); *embedded)
            text(embedded);
        for (pugi::xml_node child : parent.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text(child.value());
                continue;
            }
            if (child.type() != pugi::node_element)
                continue;
            switch (tagOf(child)) {
            case Tag::Space: {
                const int count = intAttribute(child, "text:c", 1, 1 << 16);
                m_out.append(std::size_t(count), ' ');
                m_ignoreLeadingSpace = false;
                break;
            }
            case Tag::Tab:
                raw("\t");
                break;
            case Tag::LineBreak:
                raw("\n");
                break;
            case Tag::Transparent:
            case Tag::Foreign:
                inlines(child, depth + 1);
                break;
            case Tag::Nothing:
            case Tag::ListNumber:
            case Tag::RubyText:
                break;
            case Tag::Note:
                note(child);
                break;
            case Tag::Mark:
                m_references.mark(referenceKind(child), attribute(child, "text:name"));
                break;
            case Tag::MarkStart:
                m_references.markStarts(referenceKind(child), attribute(child, "text:name"), m_out.size());
                break;
            case Tag::MarkEnd:
                m_references.markEnds(referenceKind(child), attribute(child, "text:name"), m_out);
                break;
            case Tag::Sequence:
            case Tag::Reference: {
                const std::size_t start = m_out.size();
                std::string value;
                storedText(child, value);
                raw(value);
                if (tagOf(child) == Tag::Sequence)
                    m_references.sequence(attribute(child, "text:ref-name"), start, m_out.size());
                else
                    m_references.reference(referenceKind(child), attribute(child, "text:ref-name"),
                                           attribute(child, "text:reference-format"), start, m_out.size());
                break;
            }
            case Tag::FieldmarkStart:
                m_fieldmarkTypes.emplace_back(attribute(child, "field:type"));
                break;
            case Tag::FieldmarkEnd: {
                // A check box's end updates nothing.
                const bool checkBox =
                    !m_fieldmarkTypes.empty() && m_fieldmarkTypes.back() == "vnd.oasis.opendocument.field.FORMCHECKBOX";
                if (!m_fieldmarkTypes.empty())
                    m_fieldmarkTypes.pop_back();
                if (!checkBox)
                    m_references.fieldmarkEnds(m_out.size());
                break;
            }
            case Tag::Change:
                deletedInline(child, depth + 1);
                break;
            case Tag::Field: {
                std::string value;
                storedText(child, value);
                raw(value);
                break;
            }
            case Tag::HiddenText: {
                // The suite shows the text the field stored, whatever its condition and flag say
                // (tried with every combination of true, false and empty conditions and flags).
                std::string value;
                storedText(child, value);
                raw(value);
                break;
            }
            case Tag::VariableSet:
                if (attribute(child, "text:display") == "none") {
                    raw({});
                } else {
                    std::string value;
                    storedText(child, value);
                    raw(value);
                }
                break;
            case Tag::UserFieldGet:
                raw(attribute(child, "text:display") == "none" ? std::string() : userFieldText(child));
                break;
            case Tag::DropDown: {
                std::string_view selected;
                for (pugi::xml_node label : child.children()) {
                    if (attribute(label, "text:current-selected") == "true")
                        selected = attribute(label, "text:value");
                }
                raw(selected);
                break;
            }
            case Tag::BibliographyMark: {
                const std::string_view identifier = attribute(child, "text:identifier");
                const BibliographyStyle &style = bibliographyStyle();
                std::string value;
                if (style.numbered) {
                    // Numbered by first appearance in the body, with the configured brackets.
                    const auto number =
                        m_bibliographyNumbers.emplace(std::string(identifier), m_bibliographyNumbers.size() + 1)
                            .first->second;
                    value = style.prefix + std::to_string(number) + style.suffix;
                } else {
                    value = '[' + std::string(identifier) + ']';
                }
                raw(value);
                break;
            }
            default:
                // Frames, shapes, controls, annotations, scripts and unknown content add
                // nothing; a space after them is kept.
                raw({});
                break;
            }
        }
    }

    // The document's common styles (office:styles): in the same XML for a flat document, in
    // styles.xml for a package, read the first time something needs them. Null when there are
    // none; `layout` tells whether the document has master pages.
    pugi::xml_node commonStyles(bool *layout = nullptr)
    {
        if (!m_commonStyles) {
            pugi::xml_node root = m_root;
            if (!m_parts.isFlat()) {
                root = {};
                m_stylesXml = m_parts.styles();
                if (m_stylesXml && m_stylesDocument.load_buffer_inplace(m_stylesXml->bytes.get(), m_stylesXml->size))
                    root = m_stylesDocument.document_element();
            }
            m_commonStyles = root.child("office:styles");
            m_hasMasterStyles = bool(root.child("office:master-styles"));
        }
        if (layout)
            *layout = m_hasMasterStyles;
        return *m_commonStyles;
    }

    // How bibliography marks are shown, from the common styles.
    const BibliographyStyle &bibliographyStyle()
    {
        if (m_bibliographyStyle)
            return *m_bibliographyStyle;
        m_bibliographyStyle.emplace();
        for (pugi::xml_node setting : commonStyles().children("text:bibliography-configuration")) {
            m_bibliographyStyle->numbered = setting.attribute("text:numbered-entries").as_bool();
            m_bibliographyStyle->prefix = setting.attribute("text:prefix").value();
            m_bibliographyStyle->suffix = setting.attribute("text:suffix").value();
        }
        return *m_bibliographyStyle;
    }

    // The suite numbers notes by the notes configuration only in a document with master pages;
    // without, by the defaults.
    NoteNumbers &noteNumbers()
    {
        if (!m_noteNumbers) {
            bool layout = false;
            const pugi::xml_node styles = commonStyles(&layout);
            m_noteNumbers = layout ? NoteNumbers(styles) : NoteNumbers();
        }
        return *m_noteNumbers;
    }

    void note(pugi::xml_node note)
    {
        std::string citation;
        pugi::xml_node citationNode;
        for (pugi::xml_node child : note.children()) {
            if (tagOf(child) == Tag::NoteCitation)
                citationNode = child;
        }
        const std::string_view label = attribute(citationNode, "text:label");
        if (citationNode && !label.empty()) {
            citation = label;
        } else {
            citation = noteNumbers().next(attribute(note, "text:note-class") == "endnote");
        }
        raw(citation);
    }

    // What a mark or reference element's name says it points to.
    static ReferenceUpdates::Kind referenceKind(pugi::xml_node node)
    {
        const std::string_view name = node.name();
        if (name.find("bookmark") != std::string_view::npos)
            return ReferenceUpdates::Kind::Bookmark;
        if (name.find("sequence") != std::string_view::npos)
            return ReferenceUpdates::Kind::Sequence;
        return ReferenceUpdates::Kind::ReferenceMark;
    }

    // A tracked deletion is shown where it was made; its paragraphs split the one it is in.
    void deletedInline(pugi::xml_node change, int depth)
    {
        const auto found = m_deletions.find(attribute(change, "text:change-id"));
        if (found == m_deletions.end())
            return;
        bool first = true;
        deletedParagraphs(found->second, depth, first);
    }

    // The paragraphs of deleted content at the point of the change, also those inside lists and
    // sections: the first continues the paragraph the change stands in.
    void deletedParagraphs(pugi::xml_node parent, int depth, bool &first)
    {
        checkDepth(depth);
        for (pugi::xml_node child : parent.children()) {
            switch (tagOf(child)) {
            case Tag::Paragraph:
            case Tag::Heading:
                if (!first)
                    startParagraph();
                first = false;
                inlines(child, depth + 1);
                break;
            case Tag::Container:
            case Tag::Section:
                deletedParagraphs(child, depth + 1, first);
                break;
            default:
                break;
            }
        }
    }

    const QString &m_path;
    const OdfParts &m_parts;
    const ReaderLimits &m_limits;
    TagMap m_tags;
    std::unordered_map<std::string, pugi::xml_node, TransparentHash, std::equal_to<>> m_deletions;
    std::unordered_map<std::string, FieldValue, TransparentHash, std::equal_to<>> m_userFields;
    bool m_stylesGathered = false;
    std::unordered_map<std::string, pugi::xml_node, TransparentHash, std::equal_to<>> m_dataStyles;
    StyleLanguages m_languages;
    std::optional<BibliographyStyle> m_bibliographyStyle;
    bool m_hasMasterStyles = false;
    std::unordered_map<std::string, std::size_t> m_bibliographyNumbers;
    pugi::xml_node m_root;
    std::string m_out;
    const bool m_full;
    std::size_t m_paragraphs = 0;
    bool m_ignoreLeadingSpace = true;
    std::optional<NoteNumbers> m_noteNumbers;
    ReferenceUpdates m_references;
    std::vector<std::string_view> m_fieldmarkTypes; // of the fieldmarks open at this point
    std::optional<DocumentXml> m_stylesXml; // a package's styles.xml, read when first needed
    pugi::xml_document m_stylesDocument;
    std::optional<pugi::xml_node> m_commonStyles;
};

int lineOfOffset(const DocumentXml &original, std::ptrdiff_t offset)
{
    const char *begin = original.bytes.get();
    const char *end = begin + std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(original.size));
    return int(std::count(begin, end, '\n')) + 1;
}

} // namespace

// The document's bytes and tree are gone when it returns.
std::string BodyUtf8FromXml(const OdfParts &parts, DocumentXml xml, const ReaderLimits &limits, TextForm form)
{
    const QString &path = parts.path();
    pugi::xml_document document;
    // White space between inline elements is text; attribute white space is left alone so
    // that the byte offsets of an error still count the document's lines.
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata) &
                             ~(pugi::parse_wconv_attribute | pugi::parse_eol);
    const std::size_t xmlSize = xml.size;
    const std::size_t namespaceMarks = CountNamespaceMarks(xml.bytes.get(), xml.size);
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(xml.bytes.get(), xml.size, options, pugi::encoding_auto);
    if (!result) {
        const QString where = parts.isFlat() ? QStringLiteral("its XML") : QStringLiteral("its content.xml");
        // Read the part again to count lines in the bytes as they were.
        DocumentXml original = parts.body(limits);
        FailReading(path, u"is damaged: " + where + u" is not well-formed at line " +
                              QString::number(lineOfOffset(original, result.offset)) + u" (" +
                              QString::fromUtf8(result.description()) + u").");
    }

    if (NeedsCanonicalNames(document.document_element(), namespaceMarks))
        UseCanonicalNames(document);
    const pugi::xml_node root = document.document_element();
    const TagMap tags = tagsForDocument(root);
    const auto tagOf = [&](pugi::xml_node node) {
        const Tag *found = tags.find(node.name());
        return found ? *found : Tag::Unknown;
    };
    pugi::xml_node body;
    for (pugi::xml_node child : root.children()) {
        if (tagOf(child) == Tag::Body)
            body = child;
    }
    pugi::xml_node officeText;
    pugi::xml_node otherKind;
    for (pugi::xml_node child : body.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (tagOf(child) == Tag::OfficeText)
            officeText = child;
        else
            otherKind = child;
    }
    if (!officeText) {
        if (otherKind) {
            const std::string_view name = otherKind.name();
            const std::string_view kind = name.substr(name.find(':') + 1);
            if (kind != "text")
                FailNotOdfText(path, u"is not a text document: it is an OpenDocument " +
                                     QString::fromUtf8(kind.data(), qsizetype(kind.size())) + u" document.");
        }
        FailNotOdfText(path, QStringLiteral("is not an OpenDocument text document: it has no text body."));
    }

    BodyWalker walker(parts, limits, tags, form, root);
    return walker.walk(officeText, xmlSize);
}


