#pragma once

#include <string_view>

// Where the text of a group goes.
enum class RtfDestination {
    Body,        // the document's text
    FontTable,   // fonts and their character sets
    Instruction, // a field's instruction: read for its kind, never shown
};

// The control words the reader gives a meaning; every other word changes nothing it reads.
enum class RtfWord {
    Other,
    // Destinations: the group that holds one is read as it says.
    FontTable,
    FieldInstruction,
    FieldResult,
    ReadDestination,    // a group whose text is the document's: an object's result, `\upr`, `\ud`
    Note,               // a footnote or endnote: left out, but numbered
    SkippedDestination, // tables, headers, pictures, shapes, comments, list labels...
    // Everything else.
    Field,
    Font,
    FontCharset,
    FontCodePage,
    DefaultFont,
    Plain,
    AnsiCodePage,
    MacCharacters,
    PcCharacters,
    PcaCharacters,
    FallbackCount,
    Unicode,
    Paragraph,
    Section,
    PageBreak,
    ColumnBreak,
    Cell,
    Row,
    LineBreak,
    Tab,
    EmDash,
    EnDash,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    Bullet,
    InTable,           // `\intbl`, `\trowd`: the paragraph is in a table, its cells end at `\cell`
    TableDepth,        // `\itapN`: the paragraph's table depth, 0 outside tables
    ParagraphDefaults, // `\pard`: also out of the table
    FootnoteStart,
    EndnoteStart,
    FootnoteFormat, // `\ftnnar`, `\ftnnalc`, `\ftnnauc`, `\ftnnrlc`, `\ftnnruc`
    EndnoteFormat,  // the same with `\aftn`
};

RtfWord MeaningOfWord(std::string_view word);

inline bool IsDestination(RtfWord word)
{
    return word >= RtfWord::FontTable && word <= RtfWord::SkippedDestination;
}
