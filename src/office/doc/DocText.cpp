#include "office/doc/DocText.h"

#include "office/doc/FieldInstructions.h"
#include "office/doc/NoteReferences.h"
#include "office/doc/ParagraphMarks.h"
#include "office/doc/PieceTable.h"
#include "office/doc/Sections.h"
#include "office/doc/StoryCharacters.h"
#include "office/doc/SymbolCharacters.h"
#include "office/package/DocumentUtf8.h"
#include "office/package/ParagraphText.h"
#include "office/package/SurrogatePairs.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {
// The characters the format gives a meaning of their own.
enum : char16_t {
    Picture = 0x01,       // an inline picture or object, or a field's data mark
    NoteReference = 0x02, // an auto-numbered footnote or endnote reference
    Separator = 0x03,     // note separators, in their own stories
    ContinuationSeparator = 0x04,
    CommentReference = 0x05,
    CellEnd = 0x07,     // also a table row's end
    DrawnObject = 0x08, // a shape, floating picture, text box or frame
    Tab = 0x09,
    LineBreak = 0x0B,
    PageBreak = 0x0C, // also a section's end
    ParagraphEnd = 0x0D,
    ColumnBreak = 0x0E,
    FieldBegin = 0x13,
    FieldSeparator = 0x14,
    FieldEnd = 0x15,
    NonBreakingHyphen = 0x1E,
    SoftHyphen = 0x1F,
    symbolPlaceholder = u'(',
    symbolFontPlaceholder = 0xF028,
};

constexpr std::size_t longestInstruction = 4096;

// A positioned table leaves the text when it is this much narrower than the text area (twips).
constexpr int positionedTableMargin = 266;
// Rows of a table whose edges differ by this much (twips) are padded to the table's edges.
constexpr int rowEdgeTolerance = 23;

// Control characters without a meaning in Word 97 text, which give nothing.
bool meaninglessControl(char16_t c)
{
    return c == 0x06 || c == 0x0F || (c >= 0x10 && c <= 0x12) || (c >= 0x16 && c <= 0x1D);
}

struct Field
{
    bool inResult = false;
    std::u16string instruction;
};

class DocWalker
{
public:
    DocWalker(const WordFile &word, const PieceTable &pieces, const ReaderLimits &limits, TextForm form)
        : m_word(word), m_pieces(pieces), m_limits(limits), m_text(form), m_marks(word, pieces), m_sections(word),
          m_notes(word, m_sections), m_symbols(word, pieces)
    {
        if (word.fib.word6)
            m_eightBit = std::make_unique<Word6Characters>(word);
        m_text.reserve(storedTextBytes());
    }

    // The bytes the main text takes in the file: as many as its UTF-8 takes for text in one byte
    // a character or below U+0800 in two. Pieces that claim more than the stream holds are not
    // believed.
    std::size_t storedTextBytes() const
    {
        std::uint64_t bytes = 0;
        for (const Piece &piece : m_pieces.pieces) {
            if (piece.cpStart < m_word.fib.ccpText && piece.cpEnd > piece.cpStart)
                bytes += std::uint64_t(std::min(piece.cpEnd, m_word.fib.ccpText) - piece.cpStart) * piece.width();
        }
        return std::size_t(std::min<std::uint64_t>(bytes, m_word.document.size()));
    }

    std::string walk()
    {
        StoryCharacters characters(m_word, m_pieces, 0, m_word.fib.ccpText, m_eightBit.get());
        std::uint32_t cp = 0;
        char16_t c = 0;
        const Piece *piece = nullptr;
        while (characters.next(cp, c, piece))
            character(*piece, cp, c);
        flushSurrogate();
        return m_text.take();
    }

private:
    bool visible() const { return m_hiddenFields == 0; }

    void character(const Piece &piece, std::uint32_t cp, char16_t c)
    {
        if (c == 0)
            return;
        if (m_surrogates.waiting() && (c < 0xDC00 || c > 0xDFFF))
            flushSurrogate();
        // Whether a break opens the paragraph: anything before it counts, field marks too.
        const bool paragraphStart = std::exchange(m_markedParagraphStart, false);
        switch (c) {
        case FieldBegin:
            if (m_fields.size() >= std::size_t(m_limits.maximumDepth))
                FailReading(m_word.path, QStringLiteral("is damaged: its fields nest too deeply."));
            m_fields.push_back({});
            ++m_hiddenFields;
            return;
        case FieldSeparator:
            if (!m_fields.empty() && !m_fields.back().inResult) {
                m_fields.back().inResult = true;
                --m_hiddenFields;
            }
            return;
        case FieldEnd:
            fieldEnds();
            return;
        case ParagraphEnd:
        case CellEnd:
            paragraphMark(piece, cp, c);
            m_markedParagraphStart = true;
            return;
        case PageBreak: // also a section's end, which reads the same
            // A section that ends with a table: a table after it is a table of its own.
            if (m_afterOuterRow)
                m_depth = 0;
            [[fallthrough]];
        case ColumnBreak: {
            // A break splits its paragraph when anything comes before it there, text or not; in
            // a Word 6 document, when text, an index or contents entry or a note reference does,
            // or when it opens the text.
            const bool splits =
                m_word.fib.word6 ? m_textBefore || m_anchorBefore || !m_paragraphEnded : !paragraphStart;
            if (splits)
                endParagraph();
            return;
        }
        default:
            break;
        }
        if (!visible()) {
            Field &field = m_fields.back();
            if (!field.inResult && field.instruction.size() < longestInstruction)
                field.instruction += c;
            return;
        }
        // Word stores a symbol as "(" with the symbol in the run's properties (read as U+F028
        // where a Word 6 run's font is a symbol font).
        if (c == symbolPlaceholder || c == symbolFontPlaceholder) {
            if (const std::optional<char16_t> symbol = m_symbols.at(piece, cp)) {
                // In a Word 6 document, a symbol is not text that makes a break split its paragraph.
                if (*symbol >= 0xD800 && *symbol <= 0xDFFF)
                    m_text.append(U'\uFFFD'); // half of a pair, alone
                else if (*symbol != 0)
                    m_text.append(char32_t(*symbol));
                return;
            }
        }
        switch (c) {
        case Picture:
        case Separator:
        case ContinuationSeparator:
        case CommentReference:
        case DrawnObject:
            return;
        case NoteReference:
            m_anchorBefore = true;
            put(m_notes.next(cp));
            return;
        case LineBreak:
            putLayout('\n');
            return;
        case Tab:
            putLayout('\t');
            return;
        case NonBreakingHyphen:
            put(Utf8Of(U'\u2011'));
            return;
        case SoftHyphen:
            put(Utf8Of(U'\u00AD'));
            return;
        default:
            if (m_word.fib.word6 || !meaninglessControl(c))
                putUtf16(c);
        }
    }

    void paragraphMark(const Piece &piece, std::uint32_t cp, char16_t c)
    {
        const ParagraphMark mark = m_marks.at(piece, cp);
        const unsigned depth = depthOf(mark);
        const bool tableStarts = m_depth == 0 && depth >= 1;
        for (int i = openingTableParagraphs(cp, mark); i > 0; --i)
            endParagraph();
        if (m_word.fib.word6 && narrowRowEnds(cp, c, mark))
            endParagraph();
        const bool outerRowEnd = depth == 1 && c == CellEnd && mark.rowEnd;
        if (!m_word.fib.word6)
            padRow(cp, mark, tableStarts, outerRowEnd);
        if (depth == 0 && mark.framed && !mark.dropCap) {
            // A framed paragraph stands apart from the text, as a text box does.
            m_text.rewind(m_paragraphStart);
        } else if (outerRowEnd && leavesText(cp, mark.row)) {
            m_text.rewind(m_rowStart);
        } else if (!(mark.rowEnd || mark.innerRowEnd || (c == ParagraphEnd && mark.dropCap))) {
            // A row's end gives nothing; a drop cap runs on into the next paragraph.
            endParagraph();
        }
        m_paragraphStart = m_text.position();
        if (depth == 0 || outerRowEnd) {
            m_rowStart = m_paragraphStart;
            m_rowOpened = false;
        }
    }

    // Whether a table row placed by a position of its own stands apart from the text, as a
    // frame: when it is narrow enough to leave room beside it.
    bool leavesText(std::uint32_t cp, const RowGeometry &row) const
    {
        return row.positioned && row.defined &&
               row.x + (row.right - row.left) + positionedTableMargin < m_sections.textWidth(cp);
    }

    // The suite pads every row of a table to the table's outer edges with an empty cell: before
    // the first cell of a row that starts right of the leftmost row, after the last cell of a
    // row that ends left of the rightmost (in a centred table, of one narrower than the
    // widest). The rows' edges are read when the table's first mark is.
    void padRow(std::uint32_t cp, const ParagraphMark &mark, bool tableStarts, bool outerRowEnd)
    {
        const unsigned depth = depthOf(mark);
        if (depth == 0) {
            m_rowPadding.clear();
            return;
        }
        if (tableStarts)
            readRowPadding(cp, mark);
        if (depth != 1 || m_rowPadding.empty())
            return;
        const RowPadding padding = m_rowPadding.front();
        if (!m_rowOpened) {
            m_rowOpened = true;
            if (padding.before)
                m_text.insertEmptyParagraph(m_rowStart);
        }
        if (outerRowEnd) {
            m_rowPadding.pop_front();
            if (padding.after)
                endParagraph();
        }
    }

    void readRowPadding(std::uint32_t cp, const ParagraphMark &first)
    {
        std::vector<RowGeometry> rows;
        const auto collect = [&rows](char16_t at, const ParagraphMark &next) {
            const unsigned depth = depthOf(next);
            if (depth == 0)
                return false;
            if (depth == 1 && at == CellEnd && next.rowEnd)
                rows.push_back(next.row);
            return true;
        };
        collect(CellEnd, first);
        marksAfter(cp, collect);
        m_rowPadding.clear();
        if (rows.empty())
            return;
        const bool centred = rows.front().centred;
        int leftmost = INT_MAX;
        int rightmost = INT_MIN;
        int widest = 0;
        for (const RowGeometry &row : rows) {
            if (!row.defined)
                continue;
            leftmost = std::min(leftmost, row.left);
            rightmost = std::max(rightmost, row.right);
            widest = std::max(widest, row.right - row.left);
        }
        for (const RowGeometry &row : rows) {
            RowPadding &padding = m_rowPadding.emplace_back();
            if (!row.defined)
                continue;
            if (centred) {
                padding.after = widest - (row.right - row.left) >= rowEdgeTolerance;
            } else {
                padding.before = row.left - leftmost >= rowEdgeTolerance;
                padding.after = rightmost - row.right >= rowEdgeTolerance;
            }
        }
    }

    static unsigned depthOf(const ParagraphMark &mark)
    {
        // Files of Word 97 state no depth: a paragraph in a table is in an outer one.
        return mark.depth ? mark.depth : (mark.inTable ? 1 : 0);
    }

    // The marks after `cp`, in order, with their characters, while `visit` asks for more.
    template<typename Visit> void marksAfter(std::uint32_t cp, Visit visit)
    {
        StoryCharacters characters(m_word, m_pieces, cp + 1, m_word.fib.ccpText);
        std::uint32_t at = 0;
        char16_t c = 0;
        const Piece *piece = nullptr;
        while (characters.next(at, c, piece)) {
            if ((c == ParagraphEnd || c == CellEnd) && !visit(c, m_marks.at(*piece, at)))
                return;
        }
    }

    // A table that opens with a nested table in its first cell, and whose second row opens
    // with text: the suite reads the nested table's first row end as an empty paragraph, and
    // when the nested table has one column, its last row end too. How many the mark at `cp`
    // gives.
    int openingTableParagraphs(std::uint32_t cp, const ParagraphMark &mark)
    {
        const unsigned depth = depthOf(mark);
        if (m_depth == 0 && depth >= 2)
            m_opening = {true, depth};
        else if (depth < m_opening.depth)
            m_opening.active = false;
        m_depth = depth;
        m_afterOuterRow = depth == 1 && mark.rowEnd;
        if (!m_opening.active || depth != m_opening.depth)
            return 0;
        if (!mark.innerRowEnd) {
            if (mark.innerCell && !m_opening.firstRowRead)
                ++m_opening.firstRowCells;
            return 0;
        }
        int paragraphs = 0;
        if (!m_opening.firstRowRead) {
            m_opening.firstRowRead = true;
            m_opening.applies = secondRowOpensWithText(cp);
            paragraphs += m_opening.applies;
        }
        if (m_opening.applies && m_opening.firstRowCells == 1) {
            bool last = true;
            marksAfter(cp, [&](char16_t, const ParagraphMark &next) {
                last = depthOf(next) < depth;
                return false;
            });
            paragraphs += last;
        }
        return paragraphs;
    }

    // Whether the mark at `cp` ends a row of a Word 6 table with fewer cells than the table's
    // widest row: the suite fills such a row out with one cell, an empty paragraph. The rows of
    // a table are counted when its first mark is read.
    bool narrowRowEnds(std::uint32_t cp, char16_t c, const ParagraphMark &mark)
    {
        if (!mark.inTable) {
            m_narrowRows.clear();
            m_inTable = false;
            return false;
        }
        if (!m_inTable) {
            m_inTable = true;
            std::vector<unsigned> cells{0};
            const auto count = [&cells](char16_t at, const ParagraphMark &next) {
                if (!next.inTable)
                    return false;
                if (at == CellEnd && next.rowEnd)
                    cells.push_back(0);
                else if (at == CellEnd)
                    ++cells.back();
                return true;
            };
            count(c, mark);
            marksAfter(cp, count);
            cells.pop_back(); // the cells after the last row end, if any, make no row
            const unsigned widest = cells.empty() ? 0 : *std::max_element(cells.begin(), cells.end());
            for (const unsigned row : cells)
                m_narrowRows.push_back(row < widest);
        }
        if (c != CellEnd || !mark.rowEnd || m_narrowRows.empty())
            return false;
        const bool narrow = m_narrowRows.front();
        m_narrowRows.pop_front();
        return narrow;
    }

    // Whether the outer table of the mark at `cp` has a second row whose first paragraph is
    // its own, not a nested table's.
    bool secondRowOpensWithText(std::uint32_t cp)
    {
        bool firstRowEnded = false;
        bool opensWithText = false;
        marksAfter(cp, [&](char16_t, const ParagraphMark &next) {
            const unsigned depth = depthOf(next);
            if (depth == 0)
                return false;
            if (firstRowEnded) {
                opensWithText = depth == 1;
                return false;
            }
            firstRowEnded = depth == 1 && next.rowEnd;
            return true;
        });
        return opensWithText;
    }

    void fieldEnds()
    {
        if (m_fields.empty())
            return;
        const Field field = std::move(m_fields.back());
        m_fields.pop_back();
        if (field.inResult)
            return;
        --m_hiddenFields;
        // A field without a result gives nothing, but for the base text of a phonetic guide and
        // the number of a numbering field.
        if (visible()) {
            for (char16_t c : RubyBase(field.instruction))
                putUtf16(c);
            if (IsAutoNumberField(field.instruction))
                put(std::to_string(++m_autoNumbers));
            m_anchorBefore = m_anchorBefore || IsEntryField(field.instruction);
        }
    }

    void putUtf16(char16_t c)
    {
        m_textBefore = true;
        bool unpaired = false;
        const char32_t joined = m_surrogates.add(c, unpaired);
        if (unpaired)
            m_text.append(U'\uFFFD');
        if (joined)
            m_text.append(joined);
    }

    void flushSurrogate()
    {
        if (m_surrogates.flush())
            m_text.append(U'\uFFFD');
    }

    void putLayout(char c)
    {
        m_textBefore = true;
        m_text.appendLayout(c);
    }

    void put(const std::string &text)
    {
        if (!text.empty()) {
            m_textBefore = true;
            m_text.append(text);
        }
    }

    void endParagraph()
    {
        flushSurrogate();
        m_text.endParagraph();
        m_textBefore = false;
        m_anchorBefore = false;
        m_paragraphEnded = true;
    }

    const WordFile &m_word;
    const PieceTable &m_pieces;
    const ReaderLimits &m_limits;
    ParagraphText m_text;
    ParagraphMarks m_marks;
    Sections m_sections;
    NoteReferences m_notes;
    SymbolCharacters m_symbols;
    std::unique_ptr<Word6Characters> m_eightBit; // a Word 6 document's code pages
    unsigned m_depth = 0;                        // the table nesting of the last paragraph mark
    bool m_afterOuterRow = false;                // the last paragraph mark ended a row of an outer table
    struct OpeningTable
    {
        bool active = false;
        unsigned depth = 0; // the nested table's
        bool firstRowRead = false;
        int firstRowCells = 0;
        bool applies = false;
    } m_opening;
    bool m_anchorBefore = false; // an index or contents entry or a note reference since the paragraph's start
    bool m_paragraphEnded = false;
    bool m_textBefore = false;                // text since the paragraph's start, symbols aside
    bool m_markedParagraphStart = true;       // no character since the last paragraph or cell mark
    int m_autoNumbers = 0;                    // numbering fields so far
    ParagraphText::Position m_paragraphStart; // where the paragraph being read began
    ParagraphText::Position m_rowStart;       // where the table row being read, or the paragraph, began
    struct RowPadding
    {
        bool before = false;
        bool after = false;
    };
    std::deque<RowPadding> m_rowPadding; // for each row of the table still to come
    bool m_rowOpened = false;            // the row being read has had its first mark
    bool m_inTable = false;              // a Word 6 document's: the last mark was in a table
    std::deque<bool> m_narrowRows;       // whether each row still to come in it is narrower than its widest
    std::vector<Field> m_fields;         // open fields, innermost last
    std::size_t m_hiddenFields = 0;      // open fields still in their instruction
    SurrogatePairs m_surrogates;
};
} // namespace

std::string DocTextUtf8(const WordFile &word, const ReaderLimits &limits, TextForm form)
{
    const PieceTable pieces = ReadPieceTable(word);
    return DocWalker(word, pieces, limits, form).walk();
}
