#include "office/rtf/RtfText.h"

#include "office/CodePage.h"
#include "office/odf/NoteNumbers.h"
#include "office/package/ParagraphText.h"
#include "office/package/SurrogatePairs.h"
#include "office/rtf/RtfDestinations.h"
#include "office/rtf/RtfTokens.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
// Text before any `\fN` is read in the document's code page; `\plain` selects the document's
// default font, whichever `\deff` names.
constexpr int noFont = INT_MIN;
constexpr int defaultFont = INT_MIN + 1;
constexpr std::size_t longestInstruction = 256;
constexpr char32_t undefinedByteBase = 0xF100; // the suite's character for a byte its code page lacks
constexpr char32_t symbolFontBase = 0xF000;    // a symbol font's bytes, as the suite gives them
constexpr int symbolCharset = 2;
// Bounds no real document comes near: a hostile font table or a stream of code pages stops
// costing memory and converters here.
constexpr std::size_t mostFonts = 65536;
constexpr std::size_t mostCodePages = 32;
constexpr std::size_t mostCellDefinitions = 4096;

struct Group
{
    RtfDestination destination = RtfDestination::Body;
    int font = noFont;
    int fallbackCharacters = 1; // `\ucN`: the characters that stand in for a `\uN`
    bool inTable = false;
    bool ownsField = false;
};

struct Font
{
    int charset = -1;
    int codePage = 0;
};

struct NoteCounter
{
    std::string format;
    int next = 1;
};

struct Field
{
    std::string instruction; // its start, enough to tell its kind
    bool resultRead = false;
};

// A macro button's display text: what its instruction holds after the macro's name. The suite
// shows it in place of any result; a button without one shows nothing here (the suite shows a
// marker of a broken field).
std::optional<std::string_view> macroButtonText(std::string_view instruction)
{
    constexpr std::string_view keyword = "MACROBUTTON ";
    if (!instruction.starts_with(keyword))
        return std::nullopt;
    std::string_view rest = instruction.substr(keyword.size());
    const auto skip = [&rest](bool spaces) {
        while (!rest.empty() && (rest.front() == ' ') == spaces)
            rest.remove_prefix(1);
    };
    skip(true);
    skip(false); // the macro's name
    skip(true);
    return rest;
}

// The code page of a Windows character set, as a font's `\fcharsetN` names it; 0 where the set
// follows the document (the suite reads the default set, 1, as no set at all and gives U+FFFD
// for its 8-bit characters; we read them in the document's code page). The Mac sets of East
// Asia are read as the Windows code pages they share their bytes with (Mac Japanese is
// Shift-JIS), as the suite reads them.
unsigned codePageOfCharset(int charset)
{
    static constexpr std::pair<int, unsigned> pages[] = {
        {0, 1252},   {77, 10000}, {78, 932},   {79, 949},   {80, 936},  {81, 950},   {88, 10029}, {89, 10007},
        {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950}, {161, 1253}, {162, 1254}, {163, 1258},
        {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {254, 437},  {255, 850}};
    for (const auto &[set, page] : pages) {
        if (set == charset)
            return page;
    }
    return 0;
}

// The document's code page, as `\ansicpgN` names it: the Mac code pages of East Asia are read as
// the Windows ones they share their bytes with.
unsigned documentCodePage(std::int32_t number)
{
    switch (number) {
    case 10001:
        return 932;
    case 10002:
        return 950;
    case 10003:
        return 949;
    case 10008:
        return 936;
    default:
        return number > 0 ? unsigned(number) : 1252;
    }
}

class RtfWalker
{
public:
    RtfWalker(const QString &path, std::string_view bytes, const ReaderLimits &limits, TextForm form)
        : m_path(path), m_tokens(bytes), m_limits(limits), m_text(form)
    {
        updateCodePage();
    }

    // The text up to the end of the document's own group; what follows it is not read.
    std::string walk()
    {
        if (m_tokens.next().kind != RtfToken::Kind::GroupStart)
            failUnclosed();
        openGroup();
        while (!m_groups.empty()) {
            const RtfToken token = m_tokens.next();
            if (token.kind != RtfToken::Kind::Text && token.kind != RtfToken::Kind::HexByte)
                flushLeadByte();
            if (token.kind != RtfToken::Kind::GroupEnd)
                m_readAfterSection = true;
            switch (token.kind) {
            case RtfToken::Kind::GroupStart:
                openGroup();
                break;
            case RtfToken::Kind::GroupEnd:
                closeGroup();
                break;
            case RtfToken::Kind::Word:
                word(token);
                break;
            case RtfToken::Kind::Symbol:
                symbol(token.symbol);
                break;
            case RtfToken::Kind::HexByte:
                byte(token.byte);
                break;
            case RtfToken::Kind::Text:
                text(token.word);
                break;
            case RtfToken::Kind::Binary:
                break;
            case RtfToken::Kind::End:
                failUnclosed();
            }
        }
        return finish();
    }

private:
    [[noreturn]] void failUnclosed() const
    {
        if (m_tokens.damaged())
            FailReading(m_path, QStringLiteral("is damaged: its binary data runs past the end of the file."));
        FailReading(m_path, QStringLiteral("is damaged: its groups are not all closed; the file may be cut short."));
    }

    Group &group() { return m_groups.back(); }
    bool inBody() const { return !m_groups.empty() && m_groups.back().destination == RtfDestination::Body; }

    void openGroup()
    {
        if (m_groups.size() >= std::size_t(m_limits.maximumDepth))
            FailReading(m_path, u"is nested too deeply: over " + QString::number(m_limits.maximumDepth) + u" levels.");
        if (m_groups.empty()) {
            m_groups.emplace_back();
        } else {
            Group inner = group();
            inner.ownsField = false;
            m_groups.push_back(inner);
        }
        m_starred = false;
        m_groupStart = true;
    }

    void closeGroup()
    {
        m_fallbackLeft = 0; // a group's end cuts the characters that stand in for a `\u` short
        if (group().ownsField && !m_fields.empty()) {
            const Field field = std::move(m_fields.back());
            m_fields.pop_back();
            if (!field.resultRead && group().destination == RtfDestination::Body) {
                if (const auto text = macroButtonText(field.instruction))
                    putBytes(*text);
            }
            m_fieldJustEnded = group().destination == RtfDestination::Body;
        }
        m_groups.pop_back();
        m_starred = false;
        m_groupStart = false;
        updateCodePage();
    }

    // Reads past the rest of a group whose content gives no text, minding only whether a note
    // turns out to be an endnote.
    void skipGroup(bool note)
    {
        bool endnote = false;
        std::size_t depth = 1;
        for (RtfToken token = m_tokens.next(); token.kind != RtfToken::Kind::End; token = m_tokens.next()) {
            if (token.kind == RtfToken::Kind::GroupStart) {
                if (m_groups.size() + depth >= std::size_t(m_limits.maximumDepth))
                    FailReading(m_path,
                                u"is nested too deeply: over " + QString::number(m_limits.maximumDepth) + u" levels.");
                ++depth;
            } else if (token.kind == RtfToken::Kind::GroupEnd) {
                if (--depth == 0) {
                    if (note)
                        noteEnds(endnote);
                    closeGroup();
                    return;
                }
            } else if (note && token.kind == RtfToken::Kind::Word && token.word == "ftnalt") {
                endnote = true;
            }
        }
        failUnclosed(); // the file ends inside the group
    }

    // The note number format that a word's last letters name: "ar" 1, "alc" a, "auc" A, "rlc" i,
    // "ruc" I.
    static std::string numberFormat(std::string_view letters)
    {
        if (letters == "alc")
            return "a";
        if (letters == "auc")
            return "A";
        if (letters == "rlc")
            return "i";
        if (letters == "ruc")
            return "I";
        return "1";
    }

    void word(const RtfToken &token)
    {
        const bool starred = m_starred;
        const bool groupStart = m_groupStart;
        m_starred = false;
        m_groupStart = false;
        const std::string_view word = token.word;
        const RtfWord meaning = MeaningOfWord(word);
        // A group led by `\*` is read only for the destinations we know to hold text.
        if (starred && groupStart && !IsDestination(meaning)) {
            skipGroup(false);
            return;
        }
        if (IsDestination(meaning)) {
            destination(meaning);
            return;
        }
        const std::int32_t number = token.hasNumber ? token.number : 0;
        Group &current = group();
        if (current.destination == RtfDestination::FontTable) {
            fontTableWord(meaning, number);
            return;
        }
        switch (meaning) {
        case RtfWord::Font:
            current.font = number;
            updateCodePage();
            return;
        case RtfWord::Plain:
            current.font = defaultFont;
            updateCodePage();
            return;
        case RtfWord::DefaultFont:
            m_defaultFont = number;
            codePageSettingsChange();
            return;
        case RtfWord::AnsiCodePage:
            m_documentCodePage = documentCodePage(number);
            codePageSettingsChange();
            return;
        case RtfWord::MacCharacters:
            m_documentCodePage = 10000;
            codePageSettingsChange();
            return;
        case RtfWord::PcCharacters:
            m_documentCodePage = 437;
            codePageSettingsChange();
            return;
        case RtfWord::PcaCharacters:
            m_documentCodePage = 850;
            codePageSettingsChange();
            return;
        case RtfWord::FallbackCount:
            current.fallbackCharacters = std::max(0, number);
            return;
        case RtfWord::Unicode:
            unicode(number);
            return;
        case RtfWord::Field:
            // One field a group: a repeated `\field` starts it afresh.
            if (current.ownsField)
                m_fields.back() = {};
            else
                m_fields.emplace_back();
            current.ownsField = true;
            return;
        case RtfWord::InTable:
            current.inTable = true;
            return;
        case RtfWord::RowDefaults:
            current.inTable = true;
            m_cellsMerged.clear();
            m_nextCellMerged = false;
            return;
        case RtfWord::CellMerged:
            m_nextCellMerged = true;
            return;
        case RtfWord::CellBoundary:
            if (m_cellsMerged.size() < mostCellDefinitions)
                m_cellsMerged.push_back(m_nextCellMerged);
            m_nextCellMerged = false;
            return;
        case RtfWord::TableDepth:
            current.inTable = number > 0;
            return;
        case RtfWord::ParagraphDefaults:
            current.inTable = false;
            // A paragraph that holds a picture ends here.
            if (m_pictureInParagraph && current.destination == RtfDestination::Body)
                endParagraph();
            return;
        case RtfWord::FootnoteStart:
            m_footnotes.next = std::clamp(number, 0, 1 << 20);
            return;
        case RtfWord::EndnoteStart:
            m_endnotes.next = std::clamp(number, 0, 1 << 20);
            return;
        case RtfWord::FootnoteFormat:
            m_footnotes.format = numberFormat(word.substr(4));
            return;
        case RtfWord::EndnoteFormat:
            m_endnotes.format = numberFormat(word.substr(5));
            return;
        default:
            break;
        }
        if (current.destination != RtfDestination::Body)
            return;
        bodyWord(meaning);
    }

    void destination(RtfWord meaning)
    {
        Group &current = group();
        switch (meaning) {
        case RtfWord::FontTable:
            current.destination = RtfDestination::FontTable;
            return;
        case RtfWord::FieldInstruction:
            current.destination = RtfDestination::Instruction;
            return;
        case RtfWord::FieldResult:
            if (current.destination == RtfDestination::Body)
                fieldResult();
            return;
        case RtfWord::ReadDestination:
            return;
        case RtfWord::Note:
            skipGroup(current.destination == RtfDestination::Body);
            return;
        case RtfWord::Picture:
            m_pictureInParagraph = m_pictureInParagraph || current.destination == RtfDestination::Body;
            skipGroup(false);
            return;
        default:
            skipGroup(false);
            return;
        }
    }

    // A field's result: its text counts, but for a check box, and a symbol field shows the
    // character its instruction names before it.
    void fieldResult()
    {
        if (m_fields.empty())
            return;
        m_fields.back().resultRead = true;
        const std::string_view instruction = m_fields.back().instruction;
        if (const auto text = macroButtonText(instruction)) {
            putBytes(*text);
            skipGroup(false);
            return;
        }
        const std::size_t start = instruction.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return;
        const std::string_view rest = instruction.substr(start);
        // A table of contents after text, or right after another field, starts a paragraph.
        if ((rest == "TOC" || rest.starts_with("TOC ")) && group().destination == RtfDestination::Body &&
            (!m_text.paragraphEmpty() || m_fieldJustEnded))
            endParagraph();
        if (rest.starts_with("FORMCHECKBOX")) {
            skipGroup(false);
            return;
        }
        if (rest.starts_with("SYMBOL ")) {
            std::string number(rest.substr(7, rest.find_first_of(" \\", 7) - 7));
            const bool hexadecimal = number.starts_with("0x") || number.starts_with("0X");
            char *end = nullptr;
            const unsigned long code = std::strtoul(number.c_str(), &end, hexadecimal ? 16 : 10);
            if (end != number.c_str() && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
                put(char32_t(code));
        }
    }

    void fontTableWord(RtfWord meaning, std::int32_t number)
    {
        if (meaning == RtfWord::Font) {
            m_tableFont = number;
            return;
        }
        if (meaning != RtfWord::FontCharset && meaning != RtfWord::FontCodePage)
            return;
        if (m_fonts.size() >= mostFonts && !m_fonts.contains(m_tableFont))
            return;
        Font &font = m_fonts[m_tableFont];
        (meaning == RtfWord::FontCharset ? font.charset : font.codePage) = number;
        ++m_settingsChanges;
    }

    void bodyWord(RtfWord meaning)
    {
        switch (meaning) {
        case RtfWord::Paragraph:
            m_sectionHasParagraph = true; // in a table's cell too
            m_cellHasParagraph = true;
            endParagraph();
            return;
        case RtfWord::Section:
            // An empty paragraph that a section ends is no paragraph, but where it holds the
            // end of a section of nothing but tables, or was opened after a section's end.
            if (!m_text.paragraphEmpty() || openedAfterSection() ||
                (m_afterTable && m_rowInSection && !m_sectionHasParagraph))
                endParagraph();
            m_sectionHasParagraph = false;
            m_rowInSection = false;
            m_sectionEnded = true;
            m_readAfterSection = false;
            return;
        case RtfWord::PageBreak:
        case RtfWord::ColumnBreak:
            // A break splits its paragraph when text comes before it.
            if (!m_text.paragraphEmpty())
                endParagraph();
            return;
        case RtfWord::Cell: {
            // Outside a table a cell's end is nothing, and so is an empty cell merged into the
            // one on its left.
            const std::size_t cell = m_cellInRow++;
            const bool mergedAway = cell < m_cellsMerged.size() && m_cellsMerged[cell];
            if (group().inTable && !(mergedAway && m_text.paragraphEmpty() && !m_cellHasParagraph))
                endParagraph();
            m_cellHasParagraph = false;
            return;
        }
        case RtfWord::NestedCell:
            if (group().inTable)
                endParagraph();
            return;
        case RtfWord::Row:
            m_afterTable = true;
            m_rowInSection = true;
            m_cellInRow = 0;
            m_cellHasParagraph = false;
            // A row whose definition comes only after its cells merges none of them.
            m_cellsMerged.clear();
            return;
        case RtfWord::LineBreak:
            putLayout('\n');
            return;
        case RtfWord::Tab:
            putLayout('\t');
            return;
        case RtfWord::EmDash:
            return put(U'\u2014');
        case RtfWord::EnDash:
            return put(U'\u2013');
        case RtfWord::LeftQuote:
            return put(U'\u2018');
        case RtfWord::RightQuote:
            return put(U'\u2019');
        case RtfWord::LeftDoubleQuote:
            return put(U'\u201C');
        case RtfWord::RightDoubleQuote:
            return put(U'\u201D');
        case RtfWord::Bullet:
            return put(U'\u2022');
        default:
            return;
        }
    }

    void symbol(char c)
    {
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        if (c == '*') {
            m_starred = groupStart;
            m_groupStart = groupStart;
            return;
        }
        m_starred = false;
        switch (c) {
        case '{':
        case '}':
        case '\\':
            if (group().destination == RtfDestination::Instruction)
                instructionByte(c);
            else if (inBody())
                put(char32_t(c));
            return;
        case '~':
            return inBody() ? put(U'\u00A0') : void();
        case '-':
            return inBody() ? put(U'\u00AD') : void();
        case '_':
            return inBody() ? put(U'\u2011') : void();
        default:
            return; // `\|`, `\:` and the rest give nothing
        }
    }

    void instructionByte(char c)
    {
        if (!m_fields.empty() && m_fields.back().instruction.size() < longestInstruction)
            m_fields.back().instruction += c;
    }

    void text(std::string_view run)
    {
        m_groupStart = false;
        m_starred = false;
        const RtfDestination where = group().destination;
        if (where == RtfDestination::Instruction) {
            for (char c : run)
                instructionByte(c);
            return;
        }
        if (where != RtfDestination::Body)
            return;
        std::size_t at = 0;
        while (at < run.size()) {
            // Printable ASCII, where the code page reads it as itself, is copied as it stands.
            if (m_asciiAsItself && m_fallbackLeft == 0 && !m_leadByte) {
                std::size_t end = at;
                while (end < run.size() && static_cast<unsigned char>(run[end]) >= 0x20 &&
                       static_cast<unsigned char>(run[end]) < 0x80)
                    ++end;
                if (end > at) {
                    put(run.substr(at, end - at));
                    at = end;
                    continue;
                }
            }
            byte(static_cast<unsigned char>(run[at++]));
        }
    }

    void byte(unsigned char b)
    {
        m_groupStart = false;
        m_starred = false;
        if (!inBody()) {
            if (group().destination == RtfDestination::Instruction)
                instructionByte(char(b));
            return;
        }
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return;
        }
        if (m_leadByte) {
            const unsigned char lead = m_leadByte;
            m_leadByte = 0;
            const char32_t c = m_codePage->pair(lead, b);
            put(c ? c : U'\uFFFD');
            return;
        }
        if (m_symbolFont) {
            put(symbolFontBase + b);
            return;
        }
        if (m_codePage->isLeadByte(b)) {
            m_leadByte = b;
            return;
        }
        const char32_t c = m_codePage->single(b);
        if (c == U'\r' || c == U'\n') {
            endParagraph(); // a line end written as a byte ends the paragraph
            return;
        }
        if (c || b == 0)
            put(c);
        else
            put(undefinedByteBase + b);
    }

    // Bytes of the document's own text, in the current font's code page.
    // Whether the current paragraph, still empty, was opened after a section's end: the suite
    // opens one there at the first token that is not a group's end.
    bool openedAfterSection() const { return m_sectionEnded && m_readAfterSection; }

    void putBytes(std::string_view bytes)
    {
        m_fallbackLeft = 0;
        for (char c : bytes)
            byte(static_cast<unsigned char>(c));
        flushLeadByte();
    }

    void flushLeadByte()
    {
        if (!m_leadByte)
            return;
        m_leadByte = 0;
        if (inBody())
            put(U'\uFFFD'); // a lead byte without its trail byte
    }

    void unicode(std::int32_t number)
    {
        Group &current = group();
        m_fallbackLeft = current.fallbackCharacters;
        if (current.destination != RtfDestination::Body)
            return;
        // A negative number counts from 65536.
        bool unpaired = false;
        const char32_t c = m_surrogates.add(char16_t(number & 0xFFFF), unpaired);
        if (unpaired)
            put(U'\uFFFD');
        if (c)
            put(c);
    }

    void flushSurrogate()
    {
        if (m_surrogates.flush())
            put(U'\uFFFD');
    }

    // A footnote or endnote shows the next number of its kind where it stands, after the mark
    // written for it, if any: the suite numbers every note, whether its mark is `\chftn` or text.
    void noteEnds(bool endnote)
    {
        NoteCounter &counter = endnote ? m_endnotes : m_footnotes;
        put(FormatNumber(counter.next++, counter.format));
    }

    // The code page of the current font, as group ends and font changes call for it: the same
    // font as before, with nothing that decides its code page changed since, keeps it.
    void updateCodePage()
    {
        const int font = m_groups.empty() ? noFont : group().font == defaultFont ? m_defaultFont : group().font;
        if (m_codePage && font == m_codePageFont && m_codePageSettings == m_settingsChanges)
            return;
        m_codePageFont = font;
        m_codePageSettings = m_settingsChanges;
        unsigned number = m_documentCodePage;
        m_symbolFont = false;
        {
            const auto found = m_fonts.find(font);
            if (found != m_fonts.end()) {
                m_symbolFont = found->second.charset == symbolCharset && found->second.codePage <= 0;
                if (found->second.codePage > 0)
                    number = unsigned(found->second.codePage);
                else if (const unsigned charsetPage = codePageOfCharset(found->second.charset))
                    number = charsetPage;
            }
        }
        if (m_codePages.size() >= mostCodePages && !m_codePages.contains(number))
            number = 1252;
        if (!m_codePage || m_codePage->number() != number) {
            std::shared_ptr<const CodePage> &page = m_codePages[number];
            if (!page)
                page = ThreadCodePage(number);
            m_codePage = page.get();
        }
        m_asciiAsItself = !m_symbolFont && m_codePage->printableAsciiAsItself();
    }

    // The font table or the document's code page has changed: code pages are resolved afresh.
    void codePageSettingsChange()
    {
        ++m_settingsChanges;
        updateCodePage();
    }

    void put(char32_t c)
    {
        if (c == U'\t') {
            putLayout('\t');
            return;
        }
        if (c == 0)
            return;
        beforeWriting();
        m_text.append(c);
    }

    void put(std::string_view text)
    {
        beforeWriting();
        m_text.append(text);
    }

    // Anything written ends what holds only while nothing is: the character a surrogate waits
    // for, and the states of "just after" a table, a section's end or a field's end.
    void beforeWriting()
    {
        if (m_surrogates.waiting())
            flushSurrogate();
        m_afterTable = false;
        m_fieldJustEnded = false;
        m_sectionEnded = false;
    }

    // A line break or tab: part of the paragraph, but only in the full form of the text.
    void putLayout(char c)
    {
        beforeWriting();
        m_text.appendLayout(c);
    }

    void endParagraph()
    {
        beforeWriting();
        m_text.endParagraph();
        m_pictureInParagraph = false;
    }

    std::string finish()
    {
        flushSurrogate();
        // A last paragraph of nothing but a picture, with no paragraph end, ends the text with
        // it and one more empty paragraph.
        if (m_pictureInParagraph && m_text.paragraphEmpty()) {
            endParagraph();
            m_text.keepEmptyLast();
        }
        // The empty paragraph after the last paragraph end is dropped, but after a table, or
        // where it was opened after a section's end.
        if (m_afterTable || openedAfterSection())
            m_text.keepEmptyLast();
        return m_text.take();
    }

    const QString &m_path;
    RtfTokenizer m_tokens;
    const ReaderLimits &m_limits;
    std::vector<Group> m_groups;
    std::vector<Field> m_fields;
    std::unordered_map<int, Font> m_fonts;
    int m_tableFont = 0;
    int m_defaultFont = noFont;
    unsigned m_documentCodePage = 1252;
    std::map<unsigned, std::shared_ptr<const CodePage>> m_codePages;
    const CodePage *m_codePage = nullptr;
    int m_codePageFont = noFont;     // the font `m_codePage` was resolved for
    unsigned m_settingsChanges = 0;  // changes of what decides a font's code page
    unsigned m_codePageSettings = 0; // ... when `m_codePage` was resolved
    bool m_symbolFont = false;       // the current font's bytes are symbols
    bool m_asciiAsItself = true;
    bool m_starred = false;
    bool m_groupStart = false;
    int m_fallbackLeft = 0;
    unsigned char m_leadByte = 0;
    SurrogatePairs m_surrogates;
    ParagraphText m_text;
    bool m_afterTable = false;
    bool m_sectionHasParagraph = false; // a `\par` has ended a paragraph in this section
    bool m_rowInSection = false;        // a table row has ended in this section
    bool m_sectionEnded = false;        // nothing has been written since the last section's end
    bool m_readAfterSection = false;    // a token other than a group end has come since
    NoteCounter m_footnotes{"1"};
    NoteCounter m_endnotes{"i"};
    std::vector<bool> m_cellsMerged;   // for each cell the row defines: merged into the one on its left
    bool m_nextCellMerged = false;     // `\clmrg` came for the cell being defined
    std::size_t m_cellInRow = 0;       // the cells of the row ended so far
    bool m_cellHasParagraph = false;   // a `\par` has ended a paragraph in the cell
    bool m_pictureInParagraph = false; // the paragraph holds a picture
    bool m_fieldJustEnded = false;     // nothing has been written since a field's end
};
} // namespace

std::string RtfTextUtf8(const QString &path, std::string_view bytes, const ReaderLimits &limits, TextForm form)
{
    return RtfWalker(path, bytes, limits, form).walk();
}
