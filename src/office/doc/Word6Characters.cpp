#include "office/doc/Word6Characters.h"

#include "office/doc/PieceTable.h"
#include "office/doc/Word6Sprms.h"

#include <algorithm>

namespace {
constexpr std::size_t mostFonts = 65536;
constexpr unsigned char symbolCharset = 2;
// The OEM set reads as code page 858: 850 with the euro sign in place of the dotless i, at 0xD5.
// Not every Windows (nor Wine) knows 858, so it is 850 with that one byte read apart.
constexpr unsigned oemCodePage = 850;
constexpr unsigned char oemEuroByte = 0xD5;

// The code page of a character set, as the suite reads a Word 6 document: 0 for Windows-1252.
unsigned codePageOfCharset(unsigned char charset, bool &doubleByte)
{
    static constexpr std::pair<unsigned char, unsigned> singleByte[] = {
        {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, oemCodePage}};
    static constexpr std::pair<unsigned char, unsigned> twoBytes[] = {{129, 949}, {134, 936}, {136, 950}};
    doubleByte = false;
    for (const auto &[set, page] : singleByte) {
        if (set == charset)
            return page;
    }
    for (const auto &[set, page] : twoBytes) {
        if (set == charset) {
            doubleByte = true;
            return page;
        }
    }
    return 0;
}

// Whether a run's font of this character set decides its code page. The ANSI and default sets,
// OEM-US and unknown ones leave it to the paragraph's style, as the suite reads them.
bool decidesCodePage(unsigned char charset)
{
    static constexpr unsigned char deciding[] = {2,   77,  128, 129, 130, 134, 136, 161, 162,
                                                 163, 177, 178, 186, 204, 222, 238, 255};
    return std::find(std::begin(deciding), std::end(deciding), charset) != std::end(deciding);
}

// The font a character grpprl sets, or -1.
int fontOf(std::string_view grpprl)
{
    int font = -1;
    ForEachWord6Sprm(grpprl, [&font](std::uint16_t sprm, std::string_view operand) {
        if (sprm == Sprm::Font)
            font = int(SprmValue(operand));
    });
    return font;
}
} // namespace

Word6Characters::Word6Characters(const WordFile &word)
    : m_word(word), m_characterPages(word, PropertyPages::Kind::Character),
      m_paragraphPages(word, PropertyPages::Kind::Paragraph), m_styles(word), m_resolvedStyleFonts(m_styles.size(), -1)
{
    readFonts();
}

Word6Characters::~Word6Characters() = default;

void Word6Characters::readFonts()
{
    // A 16-bit size, then each font after a byte of its size less one; the character set is
    // its fourth byte.
    const std::string table =
        m_word.table.tryRead(m_word.fib.fc(Fib::FontTable), m_word.fib.lcb(Fib::FontTable)).value_or(std::string());
    if (table.size() < 2)
        return;
    const std::size_t end = std::min<std::size_t>(ReadU16(table, 0), table.size());
    for (std::size_t at = 2; at < end && m_fontCharsets.size() < mostFonts;) {
        const std::size_t size = static_cast<unsigned char>(table[at]);
        m_fontCharsets.push_back(size >= 4 && at + 4 < table.size() ? static_cast<unsigned char>(table[at + 4]) : 0);
        at += 1 + size;
    }
}

unsigned Word6Characters::styleFont(unsigned style)
{
    if (style >= m_styles.size())
        return m_styles.standardFont();
    int &resolved = m_resolvedStyleFonts[style];
    if (resolved < 0) {
        resolved = int(m_styles.standardFont());
        m_styles.forChain(style, [&resolved](const StyleSheet::Style &link) {
            if (const int font = fontOf(link.character); font >= 0)
                resolved = font;
        });
    }
    return unsigned(resolved);
}

Word6Characters::Decoding Word6Characters::decodingOfFont(unsigned font)
{
    Decoding decoding;
    if (font >= m_fontCharsets.size())
        return decoding;
    const unsigned char charset = m_fontCharsets[font];
    if (charset == symbolCharset) {
        decoding.kind = Decoding::Symbol;
        return decoding;
    }
    bool doubleByte = false;
    const unsigned number = codePageOfCharset(charset, doubleByte);
    if (number == 0)
        return decoding;
    std::shared_ptr<const CodePage> &page = m_pages[number];
    if (!page)
        page = ThreadCodePage(number);
    decoding.kind = doubleByte ? Decoding::DoubleByte : Decoding::SingleByte;
    decoding.page = page.get();
    return decoding;
}

Word6Characters::Decoding Word6Characters::decodingAt(std::uint64_t fc)
{
    if (m_currentStart <= fc && fc < m_currentEnd)
        return m_current;
    // The range the result holds for: the run's, within the paragraph's when the style decides.
    // An offset no run holds is looked up again each time, which costs only for damaged pages.
    bool known = true;
    std::uint64_t start = 0;
    std::uint64_t end = UINT64_MAX;
    const auto within = [&](const PropertyPages::Run &run) {
        known = known && run.start < run.end;
        start = std::max(start, run.start);
        end = std::min(end, run.end);
    };
    const PropertyPages::Run run = m_characterPages.at(fc);
    within(run);
    int font = fontOf(run.properties);
    if (font >= 0 && (std::size_t(font) >= m_fontCharsets.size() || !decidesCodePage(m_fontCharsets[font])))
        font = -1;
    if (font < 0) {
        const PropertyPages::Run paragraph = m_paragraphPages.at(fc);
        within(paragraph);
        font = int(styleFont(paragraph.properties.size() >= 2 ? ReadU16(paragraph.properties, 0) : 0));
    }
    m_current = decodingOfFont(unsigned(font));
    m_currentStart = start;
    m_currentEnd = known ? end : start;
    return m_current;
}

char16_t Word6Characters::character(std::uint64_t fc, unsigned char byte, int trail, bool &pair)
{
    pair = false;
    if (byte < 0x20) {
        // Control characters without a meaning in a Word 6 document give nothing.
        const bool meaningless =
            byte == 0x06 || byte == 0x0A || (byte >= 0x0F && byte <= 0x12) || (byte >= 0x16 && byte <= 0x1D);
        return meaningless ? 0 : byte;
    }
    if (byte == 0xA0)
        return byte;
    const Decoding decoding = decodingAt(fc);
    if (decoding.kind == Decoding::Symbol)
        return char16_t(0xF000 + byte);
    if (byte < 0x80)
        return byte;
    if (decoding.kind == Decoding::DoubleByte && decoding.page->isLeadByte(byte) && trail >= 0 && trail != 0xA0) {
        const char32_t c = decoding.page->pair(byte, static_cast<unsigned char>(trail));
        if (c != 0 && c <= 0xFFFF) {
            pair = true;
            return char16_t(c);
        }
    }
    if (decoding.page && decoding.page->number() == oemCodePage && byte == oemEuroByte)
        return u'\u20AC';
    if (decoding.page) {
        const char32_t c = decoding.page->single(byte);
        if (c != 0 && c <= 0xFFFF)
            return char16_t(c);
    }
    return CompressedCharacter(byte);
}
