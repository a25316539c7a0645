#include "office/doc/Word6Characters.h"

#include "office/doc/PieceTable.h"
#include "office/doc/Word6Sprms.h"

#include <algorithm>

namespace {
constexpr unsigned noStyle = 0xFFF;
constexpr int deepestStyleChain = 16;
constexpr std::size_t mostFonts = 65536;
constexpr std::size_t mostStyles = 4096;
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
      m_paragraphPages(word, PropertyPages::Kind::Paragraph)
{
    readFonts();
    readStyles();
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

void Word6Characters::readStyles()
{
    const std::string sheet =
        m_word.table.tryRead(m_word.fib.fc(Fib::StyleSheet), m_word.fib.lcb(Fib::StyleSheet)).value_or(std::string());
    if (sheet.size() < 2)
        return;
    const std::size_t headerSize = ReadU16(sheet, 0);
    if (headerSize < 4 || 2 + headerSize > sheet.size())
        return;
    const std::string_view header = std::string_view(sheet).substr(2, headerSize);
    const std::size_t count = std::min<std::size_t>(ReadU16(header, 0), mostStyles);
    const std::size_t baseSize = ReadU16(header, 2);
    if (headerSize >= 14)
        m_standardFont = ReadU16(header, 12);
    std::size_t at = 2 + headerSize;
    for (std::size_t i = 0; i < count && at + 2 <= sheet.size(); ++i) {
        const std::size_t size = ReadU16(sheet, at);
        const std::string_view style = std::string_view(sheet).substr(at + 2, size);
        at += 2 + size;
        Style &entry = m_styles.emplace_back();
        if (style.size() < std::max<std::size_t>(baseSize, 6) + 1)
            continue;
        const unsigned kind = ReadU16(style, 2) & 0xF; // 1: a paragraph style, 2: a character style
        entry.base = ReadU16(style, 2) >> 4;
        // The name, a count and the bytes and a zero; then the property exceptions, each after
        // its 16-bit size and on an even offset: a paragraph style's paragraph and then
        // character ones, a character style's character ones.
        std::size_t upx = baseSize + 1 + static_cast<unsigned char>(style[baseSize]) + 1;
        for (int n = 0; n < (kind == 1 ? 2 : 1); ++n) {
            upx += upx % 2;
            if (upx + 2 > style.size())
                break;
            const std::size_t upxSize = ReadU16(style, upx);
            const std::string_view properties = style.substr(upx + 2, upxSize);
            upx += 2 + upxSize;
            if ((kind == 1 && n == 1) || kind == 2)
                entry.font = fontOf(properties);
        }
    }
    m_resolvedStyleFonts.assign(m_styles.size(), -1);
}

unsigned Word6Characters::styleFont(unsigned style, int depth)
{
    if (style >= m_styles.size() || depth > deepestStyleChain)
        return m_standardFont;
    if (m_resolvedStyleFonts[style] >= 0)
        return unsigned(m_resolvedStyleFonts[style]);
    const Style &entry = m_styles[style];
    const unsigned font = entry.font >= 0                                ? unsigned(entry.font)
                          : entry.base == noStyle || entry.base == style ? m_standardFont
                                                                         : styleFont(entry.base, depth + 1);
    m_resolvedStyleFonts[style] = int(font);
    return font;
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
    std::unique_ptr<CodePage> &page = m_pages[number];
    if (!page)
        page = std::make_unique<CodePage>(number);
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
        font = int(styleFont(paragraph.properties.size() >= 2 ? ReadU16(paragraph.properties, 0) : 0, 0));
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
