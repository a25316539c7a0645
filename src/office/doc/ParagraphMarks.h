#pragma once

#include "office/doc/PieceTable.h"
#include "office/doc/PropertyPages.h"
#include "office/doc/WordFile.h"

#include <cstdint>
#include <string_view>

// What a paragraph mark's properties say about the paragraph it ends: the table it is in and
// whether it ends a cell or a row, or whether it is a drop cap. Read from the paragraph
// property pages (PlcBtePapx and its FKPs) and from a fast save's property modifiers.
struct ParagraphMark
{
    bool inTable = false;
    bool rowEnd = false;      // a table row's end mark, which gives no text
    unsigned depth = 0;       // table nesting depth: 1 for an outer table
    bool innerCell = false;   // a nested table's cell end (stored as a paragraph mark)
    bool innerRowEnd = false; // a nested table's row end
    bool dropCap = false;     // a drop-cap letter, joined to the paragraph after it
};

class ParagraphMarks
{
public:
    ParagraphMarks(const WordFile &word, const PieceTable &pieces);

    // The properties of the mark at `cp`, stored in `piece`.
    ParagraphMark at(const Piece &piece, std::uint32_t cp);

private:
    void apply(ParagraphMark &mark, std::string_view grpprl) const;

    const WordFile &m_word;
    const PieceTable &m_pieces;
    PropertyPages m_pages;
};
