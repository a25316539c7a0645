#include "office/odf/BodyWalker.h"

#include <algorithm>

namespace {
constexpr int maximumColumns = 1 << 14;
constexpr int maximumRepeat = 1024;

bool isColumnGroup(std::string_view name)
{
    return name == "table:table-columns" || name == "table:table-header-columns" || name == "table:table-column-group";
}
} // namespace

void BodyWalker::table(XmlStream &stream, int depth)
{
    std::vector<RowSpan> spans;
    int row = 0;
    int columns = 0;
    rows(stream, depth, spans, row, columns, true);
}

// The columns of a group of columns.
int BodyWalker::declaredColumns(XmlStream &stream)
{
    int columns = 0;
    while (stream.nextChild()) {
        const std::string_view name = stream.name();
        if (name == "table:table-column") {
            columns += intAttribute(stream, "table:number-columns-repeated", 1, maximumColumns);
            stream.skipElement();
        } else if (isColumnGroup(name)) {
            columns += declaredColumns(stream);
        } else {
            stream.skipElement();
        }
        columns = std::min(columns, maximumColumns);
    }
    return columns;
}

// The columns a table declares, with their repeats, come before its rows, beside them.
void BodyWalker::rows(XmlStream &stream, int depth, std::vector<RowSpan> &spans, int &row, int &columns,
                      bool tableLevel)
{
    checkDepth(depth);
    while (stream.nextChild()) {
        const std::string_view name = stream.name();
        if (tableLevel && name == "table:table-column") {
            columns = std::min(columns + intAttribute(stream, "table:number-columns-repeated", 1, maximumColumns),
                               maximumColumns);
            stream.skipElement();
            continue;
        }
        if (tableLevel && isColumnGroup(name)) {
            columns = std::min(columns + declaredColumns(stream), maximumColumns);
            continue;
        }
        switch (tagOf(name)) {
        case Tag::Container: // header rows, row lists
            rows(stream, depth + 1, spans, row, columns, false);
            break;
        case Tag::TableRow:
            // A repeated row appears once, as the suite reads it.
            if (m_subTables && hasOneSubTable(stream)) {
                row += rowWithSubTables(stream, depth + 1);
            } else if (tableRow(stream, depth + 1, spans, row++) < columns) {
                // A row that covers fewer columns than the table declares is followed by one
                // empty paragraph. Cells beyond the declared columns are kept, where the suite
                // drops them and the author's text with them.
                startParagraph();
            }
            break;
        default:
            stream.skipElement();
            break;
        }
    }
}

// Every cell holds at least one paragraph, even when the file stores none.
void BodyWalker::cellBlocks(XmlStream &stream, int depth)
{
    const std::size_t before = m_paragraphs;
    blocks(stream, depth, false);
    if (m_paragraphs == before)
        startParagraph();
}

// Returns how many columns the row's cells cover.
int BodyWalker::tableRow(XmlStream &stream, int depth, std::vector<RowSpan> &spans, int row)
{
    checkDepth(depth);
    int column = 0;
    int columnSpanEnd = 0;
    while (stream.nextChild()) {
        const Tag tag = tagOf(stream.name());
        if (tag != Tag::TableCell && tag != Tag::CoveredCell) {
            stream.skipElement();
            continue;
        }
        const int repeat = intAttribute(stream, "table:number-columns-repeated", 1, maximumRepeat);
        int columnsSpanned = 1;
        int rowsSpanned = 1;
        if (tag == Tag::TableCell) {
            columnsSpanned = intAttribute(stream, "table:number-columns-spanned", 1, maximumRepeat);
            rowsSpanned = intAttribute(stream, "table:number-rows-spanned", 1, 1 << 20);
        }
        for (int copy = 0; copy < repeat; ++copy, ++column) {
            if (std::size_t(column) >= spans.size())
                spans.resize(std::size_t(column) + 1);
            if (tag == Tag::TableCell) {
                // A repeated cell's content is read once for each copy.
                if (copy + 1 < repeat) {
                    XmlStream again = stream;
                    cellBlocks(again, depth + 1);
                } else {
                    cellBlocks(stream, depth + 1);
                }
                columnSpanEnd = column + columnsSpanned;
                if (rowsSpanned > 1) {
                    if (spans.size() < std::size_t(columnSpanEnd))
                        spans.resize(std::size_t(columnSpanEnd));
                    for (int c = column; c < columnSpanEnd; ++c)
                        spans[std::size_t(c)] = {row + rowsSpanned - 1, column};
                }
            } else if (column >= columnSpanEnd) {
                const RowSpan &span = spans[std::size_t(column)];
                const bool insideRowSpan = row <= span.lastRow;
                if (!insideRowSpan || span.firstColumn == column)
                    startParagraph();
            }
        }
        if (tag == Tag::CoveredCell)
            stream.skipElement();
    }
    return column;
}

// Sub-tables are rare: a row is looked at for one before it is read only in a document where
// the walk has met one (it then starts again).
// The sub-table a cell holds, if it holds one: the stream at its Start.
std::optional<XmlStream> BodyWalker::subTableOf(XmlStream cell)
{
    while (cell.nextChild()) {
        // Cells hold paragraphs almost always: the attribute passes them by quickly.
        if (cell.attribute("table:is-sub-table") == "true" && tagOf(cell.name()) == Tag::Table)
            return cell;
        cell.skipElement();
    }
    return std::nullopt;
}

// The suite merges a row's sub-table into the parent's grid only when the row has one: two in a
// row stay ordinary nested tables.
bool BodyWalker::hasOneSubTable(XmlStream row)
{
    int subTables = 0;
    while (row.nextChild()) {
        if (tagOf(row.name()) == Tag::TableCell && subTableOf(row))
            ++subTables;
        row.skipElement();
    }
    return subTables == 1;
}

// The sub-table's rows, however they are grouped: the stream at each row's Start.
void BodyWalker::subTableRows(XmlStream &stream, std::vector<XmlStream> &into)
{
    while (stream.nextChild()) {
        const Tag tag = tagOf(stream.name());
        if (tag == Tag::TableRow) {
            into.push_back(stream);
            stream.skipElement();
        } else if (tag == Tag::Container) {
            subTableRows(stream, into);
        } else {
            stream.skipElement();
        }
    }
}

// The suite merges a sub-table into its parent's grid: the row that holds it becomes as many
// rows as the sub-table has, a sub-table cell gives its own rows' cells one row at a time, and
// every other cell of the row spans all of them, each covered box adding one empty paragraph; a
// covered cell of the row adds nothing. Returns how many rows the row became.
int BodyWalker::rowWithSubTables(XmlStream &stream, int depth)
{
    checkDepth(depth);
    struct Part
    {
        Tag tag;
        XmlStream cell;
        std::vector<XmlStream> subRows; // for a sub-table cell
        std::vector<RowSpan> subSpans;
    };
    std::vector<Part> parts;
    std::size_t height = 1;
    while (stream.nextChild()) {
        const Tag tag = tagOf(stream.name());
        if (tag == Tag::TableCell || tag == Tag::CoveredCell) {
            Part part{tag, stream, {}, {}};
            if (tag == Tag::TableCell) {
                if (std::optional<XmlStream> subTable = subTableOf(stream))
                    subTableRows(*subTable, part.subRows);
            }
            height = std::max(height, part.subRows.size());
            parts.push_back(std::move(part));
        }
        stream.skipElement();
    }
    for (std::size_t line = 0; line < height; ++line) {
        for (Part &part : parts) {
            if (!part.subRows.empty()) {
                if (line < part.subRows.size()) {
                    XmlStream subRow = part.subRows[line];
                    tableRow(subRow, depth + 1, part.subSpans, int(line));
                }
            } else if (part.tag == Tag::TableCell) {
                if (line == 0) {
                    XmlStream cell = part.cell;
                    cellBlocks(cell, depth + 1);
                } else {
                    startParagraph();
                }
            }
        }
    }
    return int(height);
}
