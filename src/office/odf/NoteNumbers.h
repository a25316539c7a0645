#pragma once

#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

// The citations the suite gives notes that carry no label of their own: footnotes and endnotes
// each counted through the document from their configuration's start value, in its number
// format; footnotes counted afresh at every chapter (a level-1 heading) when so configured.
class NoteNumbers
{
public:
    // Without a configuration: footnotes 1, 2, 3; endnotes i, ii, iii.
    NoteNumbers() = default;
    // From the text:notes-configuration elements among a document's common styles.
    explicit NoteNumbers(pugi::xml_node styles);

    void chapterStarts();
    std::string next(bool endnote);

private:
    struct Counter
    {
        std::string format;
        int start = 0; // the configured start value: the first note shows start + 1
        int count = 0;
        bool perChapter = false;
    };
    static void configure(Counter &counter, pugi::xml_node configuration);

    Counter m_footnotes{"1"};
    Counter m_endnotes{"i"};
};

// A number in one of OpenDocument's number formats: "1", "a", "A", "i" or "I"; any other
// format shows the number in digits.
std::string FormatNumber(int number, std::string_view format);
