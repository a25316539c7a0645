/*
 * Builds, for one document, the map from qualified element names to what each element means for
 * its text, using the namespace declarations on the document's root. Each declared prefix bound to
 * a namespace listed in namespaceUris gets one entry per local name that tagNames and
 * storedValueFields give for that namespace. A prefix bound to the text or XHTML namespace also
 * gets a bare "prefix:" entry of Tag::ByName. A prefix bound to any other namespace the suite
 * knows gets a bare "prefix:" entry of Tag::Unknown. BodyWalker::tagOf falls back to these bare
 * entries when a full name is missing, and since TagMap::emplace ignores a name it already holds,
 * the first insertion of a name wins.
 */
#include "office/odf/BodyTags.h"

#include "office/odf/SuiteNamespaces.h"

#include <unordered_map>

namespace {

// The namespaces the tables below refer to. Writing the tables against these values, rather than
// against prefixes, lets one table serve whatever prefixes a document happens to bind.
enum class Ns { Office, Text, Table, Draw, Field, LoExt, Other };

// Both of these namespaces get a ByName prefix entry. An unlisted element in either one is then
// judged by IsOdfName on its local name, so it is either dropped with its content or read through.
constexpr std::string_view textNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view xhtmlNamespace = "http://www.w3.org/1999/xhtml";

// A URI missing from this list gives its prefixes no named entries. If two prefixes bind the same
// URI, each one gets the full set of names.
constexpr std::pair<std::string_view, Ns> namespaceUris[] = {
    {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", Ns::Office},
    {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", Ns::Text},
    {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", Ns::Table},
    {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", Ns::Draw},
    {"urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0", Ns::Field},
    {"urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0", Ns::LoExt},
};

// One known element: its namespace, its local name, and the tag it maps to for every prefix bound
// to that namespace.
struct TagName
{
    Ns ns;
    std::string_view local;
    Tag tag;
};

// Several names share a tag. For example, bookmark and reference-mark both map to Mark, and
// BodyWalker tells them apart by whether the qualified name contains "bookmark".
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

} // namespace

// "prefix:" stands for every other element of a namespace the suite knows. In the text and XHTML
// namespaces, the name decides.
TagMap TagsForDocument(const std::vector<NamespaceDeclaration> &declarations)
{
    // For each known namespace, the prefixes the root declares for it, in declaration order.
    std::unordered_map<Ns, std::vector<std::string>> prefixes;
    TagMap tags;
    for (const auto &[prefix, uri] : declarations) {
        // The bare "prefix:" entry is what tagOf consults when a full name is missing. For
        // example, with t bound to the text namespace, "t:foo" is not found, so "t:" yields ByName
        // and the decision falls to the local name "foo". If a prefix is declared twice, the first
        // binding wins.
        if (uri == textNamespace || uri == xhtmlNamespace)
            tags.emplace(prefix + ':', Tag::ByName);
        else if (IsSuiteNamespace(uri))
            tags.emplace(prefix + ':', Tag::Unknown);
        // This check runs independently of the one above. A suite namespace such as the office
        // namespace gets both an Unknown prefix entry and its listed names.
        for (const auto &[known, ns] : namespaceUris) {
            if (known == uri)
                prefixes[ns].push_back(prefix);
        }
    }
    // The lookup prefixes[ns] inserts an empty list for a namespace the root never binds, so that
    // namespace's names add nothing.
    const auto add = [&](Ns ns, std::string_view local, Tag tag) {
        for (const std::string &prefix : prefixes[ns])
            tags.emplace(prefix + ':' + std::string(local), tag);
    };
    // For example, with t bound to the text namespace, this adds "t:p" as Paragraph and "t:h" as
    // Heading.
    for (const TagName &known : tagNames)
        add(known.ns, known.local, known.tag);
    // Every stored-value field belongs to the text namespace and maps to Tag::Field, under each
    // prefix bound to that namespace.
    for (std::string_view field : storedValueFields)
        add(Ns::Text, field, Tag::Field);
    return tags;
}
