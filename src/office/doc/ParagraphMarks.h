#pragma once

#include "office/doc/PieceTable.h"
#include "office/doc/PropertyPages.h"
#include "office/doc/StyleSheet.h"
#include "office/doc/WordFile.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What a table row's end mark says of the row: where its cells' outer edges lie (twips), and
// whether the row is centred or positioned apart from the text.
struct RowGeometry
{
    bool defined = false; // the mark holds the row's cell edges
    int left = 0;
    int right = 0;
    bool centred = false;
    bool positioned = false; // placed by a position of its own, as a frame is
    int x = 0;               // the horizontal position of a positioned row
};

// What a paragraph mark's properties say about the paragraph it ends: the table it is in and
// whether it ends a cell or a row, whether it is a drop cap, or whether it stands in a frame.
// Read from the paragraph property pages (PlcBtePapx and its FKPs), the Data stream where a
// page moved them there, the paragraph's style, and a fast save's property modifiers.
struct ParagraphMark
{
    bool inTable = false;
    bool rowEnd = false;      // a table row's end mark, which gives no text
    unsigned depth = 0;       // table nesting depth: 1 for an outer table
    bool innerCell = false;   // a nested table's cell end (stored as a paragraph mark)
    bool innerRowEnd = false; // a nested table's row end
    bool dropCap = false;     // a drop-cap letter, joined to the paragraph after it
    bool framed = false;      // in a frame, which stands apart from the text
    RowGeometry row;
};

class ParagraphMarks
{
public:
    ParagraphMarks(const WordFile &word, const PieceTable &pieces);

    // The properties of the mark at `cp`, stored in `piece`.
    ParagraphMark at(const Piece &piece, std::uint32_t cp);

private:
    // A paragraph's frame properties. The paragraph stands in a frame when its own properties
    // place it (a position's reference or a wrapping) or its style's are a frame, unless every
    // value is Word's default: all zero, the wrapping 0 or 2 ("around").
    struct Frame
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int fromTextX = 0;
        int fromTextY = 0;
        unsigned place = 0;
        unsigned wrap = 0;
        bool placed = false; // a position's reference or a wrapping was given

        bool empty() const
        {
            return x == 0 && y == 0 && width == 0 && height == 0 && fromTextX == 0 && fromTextY == 0 && place == 0 &&
                   (wrap == 0 || wrap == 2);
        }
    };

    void apply(ParagraphMark &mark, Frame &frame, std::string_view grpprl, bool followMoved) const;
    Frame styleFrame(unsigned style);

    const WordFile &m_word;
    const PieceTable &m_pieces;
    PropertyPages m_pages;
    StyleSheet m_styles;
    std::vector<std::optional<Frame>> m_styleFrames; // by style, once resolved
};
