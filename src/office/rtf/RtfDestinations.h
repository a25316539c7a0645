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
    Picture,            // a picture: left out, but it holds its paragraph open
    SkippedDestination, // tables, headers, shapes, comments, list labels...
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
    InTable,           // `\intbl`: the paragraph is in a table, its cells end at `\cell`
    RowDefaults,       // `\trowd`: in a table, and the row's cells are defined afresh
    CellMerged,        // `\clmrg`: the cell being defined is merged into the one on its left
    CellBoundary,      // `\cellx`: the end of a cell's definition
    NestedCell,        // `\nestcell`: a nested table's cell ends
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
