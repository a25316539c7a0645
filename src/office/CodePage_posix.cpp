/*
 * Builds a code page's byte tables through iconv, converting to UTF-32LE: each of the 256 bytes is
 * converted alone, and a byte that iconv reports as incomplete is marked as a lead byte. Pairs are
 * converted on demand through the same iconv handle, whose state is why a page stays on one
 * thread. A name iconv cannot open falls back to CP1252; if that fails too, every conversion is
 * Undefined and the tables stay zero.
 */
#include "office/CodePage.h"

#include <cerrno>
#include <iconv.h>
#include <string>

namespace {
// iconv's name of a Windows code page: most are "CP" and the number.
std::string nameOf(unsigned number)
{
    // Code pages whose iconv name is not "CP" and the number; any number not listed, such as 1251,
    // becomes "CP1251".
    static constexpr std::pair<unsigned, const char *> named[] = {
        {10000, "MACINTOSH"},  {10007, "MAC-CYRILLIC"}, {10029, "MAC-CENTRALEUROPE"}, {20866, "KOI8-R"},
        {21866, "KOI8-U"},     {20932, "EUC-JP"},       {28592, "ISO-8859-2"},        {28593, "ISO-8859-3"},
        {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},        {28597, "ISO-8859-7"},
        {28598, "ISO-8859-8"}, {28600, "ISO-8859-10"},  {28605, "ISO-8859-15"},       {28606, "ISO-8859-16"}};
    for (const auto &[known, name] : named) {
        if (known == number)
            return name;
    }
    return "CP" + std::to_string(number);
}
} // namespace

struct CodePage::Converter
{
    iconv_t handle = iconv_t(-1);

    explicit Converter(unsigned number)
    {
        const std::string name = nameOf(number);
        handle = iconv_open("UTF-32LE", name.c_str());
        if (handle == iconv_t(-1))
            handle = iconv_open("UTF-32LE", "CP1252");
    }
    ~Converter()
    {
        if (handle != iconv_t(-1))
            iconv_close(handle);
    }

    enum class Result { Character, Incomplete, Undefined };

    // Converts `size` bytes that make one character.
    Result convert(const unsigned char *bytes, std::size_t size, char32_t &c) const
    {
        if (handle == iconv_t(-1))
            return Result::Undefined;
        iconv(handle, nullptr, nullptr, nullptr, nullptr); // a stateless start for every character
        char *in = const_cast<char *>(reinterpret_cast<const char *>(bytes));
        unsigned char out[16];
        char *outAt = reinterpret_cast<char *>(out);
        std::size_t inLeft = size;
        std::size_t outLeft = sizeof out;
        const std::size_t done = iconv(handle, &in, &inLeft, &outAt, &outLeft);
        // EINVAL means the input ends inside a multibyte sequence: for a single byte, that byte
        // opens a two-byte character.
        if (done == std::size_t(-1) && errno == EINVAL)
            return Result::Incomplete;
        // Code pages with combining sequences hold a character back until the next one comes.
        if (done != std::size_t(-1))
            iconv(handle, nullptr, nullptr, &outAt, &outLeft);
        // All input must be used and exactly one four-byte UTF-32 character must come out; no
        // output, or two characters, counts as undefined.
        if (inLeft != 0 || outLeft != sizeof out - 4)
            return Result::Undefined;
        // Little-endian: out[0] is the lowest byte, so 'A' arrives as 41 00 00 00 and gives 0x41.
        c = char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
        return Result::Character;
    }
};

CodePage::CodePage(unsigned number) : m_number(number), m_converter(std::make_unique<Converter>(number))
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        const unsigned char b = static_cast<unsigned char>(byte);
        char32_t c = 0;
        switch (m_converter->convert(&b, 1, c)) {
        case Converter::Result::Character:
            // Some converters pass an undefined byte through as the control character of its value.
            m_single[byte] = byte >= 0x80 && c >= 0x80 && c <= 0x9F ? 0 : c;
            break;
        case Converter::Result::Incomplete:
            m_lead[byte] = true;
            break;
        case Converter::Result::Undefined:
            break;
        }
    }
    // Computed after the loop because it reads both filled tables.
    m_asciiAsItself = asciiIsItself();
}

CodePage::~CodePage() = default;

char32_t CodePage::pair(unsigned char lead, unsigned char trail) const
{
    const unsigned char bytes[2] = {lead, trail};
    char32_t c = 0;
    return m_converter->convert(bytes, 2, c) == Converter::Result::Character ? c : 0;
}
