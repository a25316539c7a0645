/*
 * Maps RTF control words to the meanings the reader acts on, through a fixed open-addressed hash
 * table built once, on the first lookup. MeaningOfWord is the only entry point. It asks the shared
 * table, which hashes the word to a slot and probes forward past other words until it meets the
 * word or an empty slot. The table is filled from two lists: first the words with meanings of
 * their own, then destinations whose text is skipped, all mapped to SkippedDestination. Any word
 * not stored, and the empty word, comes back as RtfWord::Other.
 */
#include "office/rtf/RtfDestinations.h"

#include <array>
#include <utility>

namespace {
// The words are looked up for every control word of a file, most of them formatting that means
// nothing here: an open-addressed table with a cheap hash answers in one or two comparisons.
class WordTable
{
public:
    // Entries are added in list order. The views are kept, not copied, so the words must outlive
    // the table, as string literals do.
    explicit WordTable(std::initializer_list<std::pair<std::string_view, RtfWord>> words)
    {
        for (const auto &[word, meaning] : words)
            add(word, meaning);
    }

    // Linear probing: from the word's hashed slot, it steps to the next slot, wrapping at the end,
    // until it finds a free one, which an empty view marks. There is no check for a word already
    // present. The loop ends only while a free slot remains; the 124 words use about an eighth of
    // the 1024 slots.
    void add(std::string_view word, RtfWord meaning)
    {
        std::size_t at = slotOf(word);
        while (!m_slots[at].first.empty())
            at = (at + 1) % m_slots.size();
        m_slots[at] = {word, meaning};
    }

    // Probes the same sequence add used, so a stored word lies at or after its hashed slot and
    // before the first free slot. If a word were added twice, the earlier entry would answer.
    RtfWord find(std::string_view word) const
    {
        // The empty word is answered here because slotOf reads its first and last characters, and
        // because an empty view is what marks a free slot.
        if (word.empty())
            return RtfWord::Other;
        for (std::size_t at = slotOf(word);; at = (at + 1) % m_slots.size()) {
            if (m_slots[at].first.empty())
                return RtfWord::Other;
            if (m_slots[at].first == word)
                return m_slots[at].second;
        }
    }

private:
    // Mixes the length with the first, second and last bytes, read as unsigned so that high bytes
    // add positively. For "par": 3*131 + 'p'(112)*31 + 'a'(97)*7 + 'r'(114) = 4658, and 4658 %
    // 1024 gives slot 562. For "f", the missing second byte counts as 0: 131 + 3162 + 102 = 3395,
    // which gives slot 323.
    std::size_t slotOf(std::string_view word) const
    {
        const auto first = static_cast<unsigned char>(word.front());
        const auto last = static_cast<unsigned char>(word.back());
        const auto second = word.size() > 1 ? static_cast<unsigned char>(word[1]) : 0u;
        return (word.size() * 131 + first * 31 + second * 7 + last) % m_slots.size();
    }

    // Value-initialized, so every slot starts as an empty view, that is, free.
    std::array<std::pair<std::string_view, RtfWord>, 1024> m_slots{};
};

// The table is built on the first call only; the language makes concurrent first callers wait for
// that one initialization.
const WordTable &words()
{
    static const WordTable meanings = [] {
        // Words with a meaning of their own come first. Aliases share a meaning: "nestrow" shares
        // one with "row", and "shppict" with "pict".
        WordTable m{
            {"fonttbl", RtfWord::FontTable},
            {"fldinst", RtfWord::FieldInstruction},
            {"fldrslt", RtfWord::FieldResult},
            {"result", RtfWord::ReadDestination},
            {"upr", RtfWord::ReadDestination},
            {"ud", RtfWord::ReadDestination},
            {"footnote", RtfWord::Note},
            {"field", RtfWord::Field},
            {"f", RtfWord::Font},
            {"fcharset", RtfWord::FontCharset},
            {"cpg", RtfWord::FontCodePage},
            {"deff", RtfWord::DefaultFont},
            {"plain", RtfWord::Plain},
            {"ansicpg", RtfWord::AnsiCodePage},
            {"mac", RtfWord::MacCharacters},
            {"pc", RtfWord::PcCharacters},
            {"pca", RtfWord::PcaCharacters},
            {"uc", RtfWord::FallbackCount},
            {"u", RtfWord::Unicode},
            {"par", RtfWord::Paragraph},
            {"sect", RtfWord::Section},
            {"page", RtfWord::PageBreak},
            {"column", RtfWord::ColumnBreak},
            {"cell", RtfWord::Cell},
            {"nestcell", RtfWord::NestedCell},
            {"row", RtfWord::Row},
            {"nestrow", RtfWord::Row},
            {"line", RtfWord::LineBreak},
            {"tab", RtfWord::Tab},
            {"emdash", RtfWord::EmDash},
            {"endash", RtfWord::EnDash},
            {"lquote", RtfWord::LeftQuote},
            {"rquote", RtfWord::RightQuote},
            {"ldblquote", RtfWord::LeftDoubleQuote},
            {"rdblquote", RtfWord::RightDoubleQuote},
            {"bullet", RtfWord::Bullet},
            {"intbl", RtfWord::InTable},
            {"trowd", RtfWord::RowDefaults},
            {"clmrg", RtfWord::CellMerged},
            {"cellx", RtfWord::CellBoundary},
            {"pict", RtfWord::Picture},
            {"shppict", RtfWord::Picture},
            {"itap", RtfWord::TableDepth},
            {"pard", RtfWord::ParagraphDefaults},
            {"ftnstart", RtfWord::FootnoteStart},
            {"aftnstart", RtfWord::EndnoteStart},
            {"ftnnar", RtfWord::FootnoteFormat},
            {"ftnnalc", RtfWord::FootnoteFormat},
            {"ftnnauc", RtfWord::FootnoteFormat},
            {"ftnnrlc", RtfWord::FootnoteFormat},
            {"ftnnruc", RtfWord::FootnoteFormat},
            {"aftnnar", RtfWord::EndnoteFormat},
            {"aftnnalc", RtfWord::EndnoteFormat},
            {"aftnnauc", RtfWord::EndnoteFormat},
            {"aftnnrlc", RtfWord::EndnoteFormat},
            {"aftnnruc", RtfWord::EndnoteFormat},
        };
        // Destinations whose text is not the body's: the header's tables, document information,
        // headers and footers, comments, objects' data, pictures for older readers, shapes and
        // their text boxes,
        // drawing objects, list labels, bookmarks, index and contents entries, note separators.
        for (std::string_view skipped : {"colortbl",
                                         "stylesheet",
                                         "info",
                                         "listtable",
                                         "listoverridetable",
                                         "revtbl",
                                         "rsidtbl",
                                         "listtext",
                                         "pntext",
                                         "pn",
                                         "pntxta",
                                         "pntxtb",
                                         "header",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footer",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "annotation",
                                         "atnid",
                                         "atnauthor",
                                         "atndate",
                                         "atnref",
                                         "atnicn",
                                         "atntime",
                                         "atrfstart",
                                         "atrfend",
                                         "bkmkstart",
                                         "bkmkend",
                                         "objdata",
                                         "objclass",
                                         "objname",
                                         "shpinst",
                                         "shprslt",
                                         "shptxt",
                                         "nonshppict",
                                         "do",
                                         "nonesttables",
                                         "xe",
                                         "tc",
                                         "tcn",
                                         "ftnsep",
                                         "ftnsepc",
                                         "ftncn",
                                         "aftnsep",
                                         "aftnsepc",
                                         "aftncn",
                                         "template",
                                         "docvar",
                                         "userprops",
                                         "filetbl",
                                         "generator",
                                         "xmlnstbl",
                                         "themedata",
                                         "colorschememapping",
                                         "latentstyles",
                                         "datastore",
                                         "pgdsctbl",
                                         "mmathPr",
                                         "defchp",
                                         "defpap",
                                         "datafield",
                                         "formfield",
                                         "sp",
                                         "sn",
                                         "sv"})
            m.add(skipped, RtfWord::SkippedDestination);
        return m;
    }();
    return meanings;
}
} // namespace

// Called for each control word the reader meets. Any word absent from both lists, including every
// formatting word, returns Other.
RtfWord MeaningOfWord(std::string_view word)
{
    return words().find(word);
}
