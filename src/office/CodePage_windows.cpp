/*
 * Builds the byte tables with the Windows API: GetCPInfo decides whether the requested page is
 * used or 1252 instead, IsDBCSLeadByteEx marks lead bytes, and every other byte and every
 * lead-trail pair is converted by MultiByteToWideChar with invalid characters rejected.
 */
#include "office/CodePage.h"

#include <windows.h>

struct CodePage::Converter
{
    UINT number = 1252;

    explicit Converter(unsigned requested)
    {
        CPINFO info;
        if (GetCPInfo(requested, &info))
            number = requested;
    }

    // The one character of `size` bytes, or 0.
    char32_t convert(const unsigned char *bytes, int size) const
    {
        wchar_t out[4];
        const int written =
            MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, reinterpret_cast<const char *>(bytes), size, out, 4);
        if (written == 1)
            return out[0];
        // A character beyond the BMP comes as a surrogate pair: D840 DC00 gives 0x10000 + (0x40 <<
        // 10) + 0 = 0x20000.
        if (written == 2 && out[0] >= 0xD800 && out[0] <= 0xDBFF && out[1] >= 0xDC00 && out[1] <= 0xDFFF)
            return 0x10000 + ((char32_t(out[0]) - 0xD800) << 10) + (out[1] - 0xDC00);
        return 0;
    }
};

CodePage::CodePage(unsigned number) : m_number(number), m_converter(std::make_unique<Converter>(number))
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        const unsigned char b = static_cast<unsigned char>(byte);
        // Lead bytes are asked of the converter's number, so a fallback to 1252 gives tables and
        // pairs of the same page.
        if (IsDBCSLeadByteEx(m_converter->number, b)) {
            m_lead[byte] = true;
            continue;
        }
        const char32_t c = m_converter->convert(&b, 1);
        // Windows passes an undefined byte through as the control character of its value.
        m_single[byte] = byte >= 0x80 && c >= 0x80 && c <= 0x9F ? 0 : c;
    }
    m_asciiAsItself = asciiIsItself();
}

CodePage::~CodePage() = default;

char32_t CodePage::pair(unsigned char lead, unsigned char trail) const
{
    const unsigned char bytes[2] = {lead, trail};
    return m_converter->convert(bytes, 2);
}
