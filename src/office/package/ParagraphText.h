#pragma once

#include "office/package/DocumentUtf8.h"
#include "office/package/PackagePart.h"

#include <string>
#include <string_view>

// A document's text as a reader writes it: paragraphs joined by CR LF (CR alone in the form
// without line feeds and tabs), line breaks and tabs only in the full form. The separator before
// a paragraph is written once text or another paragraph end follows it, so the empty paragraph
// after the last paragraph end is no paragraph unless the reader keeps it.
class ParagraphText
{
public:
    explicit ParagraphText(TextForm form) : m_full(form == TextForm::Full) {}

    bool paragraphEmpty() const { return m_paragraphEmpty; }
    // Room for the text the reader expects, so that a long text is not held twice over while
    // its buffer grows.
    void reserve(std::size_t bytes) { m_text.reserve(bytes); }

    void append(std::string_view text)
    {
        startText();
        m_text += text;
    }
    void append(char32_t c)
    {
        startText();
        AppendUtf8(m_text, c);
    }
    // A line break or tab: part of the paragraph, but only in the full form of the text.
    void appendLayout(char c)
    {
        startText();
        if (m_full)
            m_text += c;
    }
    void endParagraph()
    {
        writeSeparator();
        m_separatorPending = true;
        m_paragraphEmpty = true;
    }
    // Keeps the empty paragraph after the last paragraph end.
    void keepEmptyLast() { writeSeparator(); }

    // A place in the text to come back to, taken at a paragraph's start.
    struct Position
    {
        std::size_t size = 0;
        bool separatorPending = false;
        bool paragraphEmpty = true;
    };
    Position position() const { return {m_text.size(), m_separatorPending, m_paragraphEmpty}; }
    // Drops all written since `at`, for text that turns out to stand apart from the body.
    void rewind(const Position &at)
    {
        m_text.resize(at.size);
        m_separatorPending = at.separatorPending;
        m_paragraphEmpty = at.paragraphEmpty;
    }
    // Adds an empty paragraph at `at`, a paragraph's start, before all written since.
    void insertEmptyParagraph(const Position &at) { m_text.insert(at.size, m_full ? "\r\n" : "\r"); }

    std::string take() { return std::move(m_text); }

private:
    void startText()
    {
        writeSeparator();
        m_paragraphEmpty = false;
    }
    void writeSeparator()
    {
        if (m_separatorPending) {
            m_text += m_full ? "\r\n" : "\r";
            m_separatorPending = false;
        }
    }

    const bool m_full;
    std::string m_text;
    bool m_separatorPending = false;
    bool m_paragraphEmpty = true;
};
