#pragma once

#include <cstdint>
#include <memory>

// Bytes in one of Windows' code pages (single-byte ones such as 1252 and 1251, the double-byte
// ones 932, 936, 949 and 950, Mac Roman as 10000), decoded by the platform's own converter: iconv
// on POSIX, the Windows API on Windows. A code page the platform does not know reads as 1252.
class CodePage
{
public:
    explicit CodePage(unsigned number);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    unsigned number() const { return m_number; }
    // Whether `byte` opens a two-byte character.
    bool isLeadByte(unsigned char byte) const { return m_lead[byte]; }
    // The character of one byte, or 0 where the code page defines none.
    char32_t single(unsigned char byte) const { return m_single[byte]; }
    // The character of a lead byte and its trail byte, or 0 where the code page defines none.
    char32_t pair(unsigned char lead, unsigned char trail) const;
    // Whether every printable ASCII byte is its own character (true of nearly every code page).
    bool printableAsciiAsItself() const { return m_asciiAsItself; }

private:
    struct Converter;

    // Once the tables are filled: whether printable ASCII is itself.
    bool asciiIsItself() const
    {
        for (unsigned byte = 0x20; byte < 0x80; ++byte) {
            if (m_lead[byte] || m_single[byte] != byte)
                return false;
        }
        return true;
    }

    unsigned m_number;
    std::unique_ptr<Converter> m_converter;
    char32_t m_single[256] = {};
    bool m_lead[256] = {};
    bool m_asciiAsItself = true;
};

// The code page of that number, made once for the calling thread: making one asks the platform's
// converter about every byte, which costs more than a document's use of it. The page may be used
// on the calling thread only (its converter keeps state); the thread forgets its pages when it has
// made many, and a page lives on while it is held.
std::shared_ptr<const CodePage> ThreadCodePage(unsigned number);
