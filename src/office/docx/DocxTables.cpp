#include "office/docx/DocxWalker.h"

#include "office/package/XmlNumbers.h"
#include "office/package/XmlSubtree.h"

// Returns whether the table was read: a floating table may be left out.
bool DocxWalker::table(XmlStream &stream, int depth, bool opensContainer, bool continuesTable, std::size_t sinceTable)
{
    if (m_cellDepth == 0) {
        m_sectionOpensWithTable = m_sectionOpensWithTable || m_firstInSection;
        m_firstInSection = false;
        m_afterFrame = false;
    }
    // A floating table that the suite lays out in a frame of its own is left out, as the
    // suite leaves it; one that opens a table cell stays.
    if (!(m_cellDepth > 0 && opensContainer) && TableIsFloating(stream)) {
        if (m_sections.empty()) // read when first needed: most bodies hold no floating table
            m_sections = BodySections(m_body);
        const PageSection &section = m_sections[std::min(m_sectionIndex, m_sections.size() - 1)];
        if (!section.floatingTablesStay && !noteReferenceNear(stream, sinceTable) &&
            floatingTableLeavesText(stream, section)) {
            stream.skipElement();
            return false;
        }
    }
    // A table right after another continues it, as the suite joins them.
    m_tables.push_back(continuesTable ? m_lastTable : m_nextTable++);
    rows(stream, depth);
    m_lastTable = m_tables.back();
    m_tables.pop_back();
    return true;
}

// The suite keeps a floating table in the text when a note reference comes after the table
// before it and no later than the second paragraph after it (found by comparing).
bool DocxWalker::noteReferenceNear(const XmlStream &table, std::size_t sinceTable)
{
    if (holdsNoteReference(table.siblings(sinceTable, table.startOffset()), 0))
        return true;
    XmlStream after = table;
    after.skipElement();
    int paragraphs = 0;
    while (paragraphs < 2 && after.nextChild()) {
        if (after.name() == "w:p") {
            ++paragraphs;
            if (holdsNoteReference(after, after.depth()))
                return true;
        }
        after.skipElement();
    }
    return false;
}

// The table with the tables that follow it, as siblings in a tree of their own.
bool DocxWalker::floatingTableLeavesText(const XmlStream &table, const PageSection &section)
{
    pugi::xml_document tree;
    const pugi::xml_node tables = tree.append_child("tables");
    XmlStream stream = table;
    AppendElement(stream, tables);
    while (stream.nextChild()) {
        if (stream.name() != "w:tbl")
            break;
        AppendElement(stream, tables);
    }
    return FloatingTableLeavesText(tables.first_child(), section);
}

void DocxWalker::rows(XmlStream &stream, int depth)
{
    checkDepth(depth);
    while (stream.nextChild()) {
        const std::string_view name = stream.name();
        if (name == "w:tr")
            row(stream, depth + 1);
        else if (name == "w:sdt")
            readContent(stream, [&](XmlStream &content) { rows(content, depth + 1); });
        else if (isOneOf(name, {"w:customXml", "w:ins", "w:del"}))
            rows(stream, depth + 1);
        else
            stream.skipElement();
    }
}

// Empty cells a row's properties ask for before and after its own.
void DocxWalker::row(XmlStream &stream, int depth)
{
    checkDepth(depth);
    int before = 0;
    int after = 0;
    bool cellsBegun = false;
    while (stream.nextChild()) {
        if (!cellsBegun && stream.name() == "w:trPr") {
            while (stream.nextChild()) {
                if (stream.name() == "w:gridBefore")
                    before = std::clamp(XmlInt(stream.attribute("w:val"), 0), 0, 64);
                else if (stream.name() == "w:gridAfter")
                    after = std::clamp(XmlInt(stream.attribute("w:val"), 0), 0, 64);
                stream.skipElement();
            }
            continue;
        }
        // The row's exceptions to the table's properties come before its own: no cell.
        if (!cellsBegun && stream.name() == "w:tblPrEx") {
            stream.skipElement();
            continue;
        }
        if (!cellsBegun) {
            cellsBegun = true;
            for (int cell = before; cell > 0; --cell)
                emitParagraph({});
        }
        cell(stream, depth);
    }
    if (!cellsBegun) {
        for (int cell = before; cell > 0; --cell)
            emitParagraph({});
    }
    for (int cell = after; cell > 0; --cell)
        emitParagraph({});
}

// An element of a row: a cell, or a content control or custom XML around cells.
void DocxWalker::cell(XmlStream &stream, int depth)
{
    const std::string_view name = stream.name();
    if (name == "w:tc") {
        ++m_cellDepth;
        blocks(stream, depth + 1);
        --m_cellDepth;
    } else if (name == "w:sdt") {
        readContent(stream, [&](XmlStream &content) { cells(content, depth + 1); });
    } else if (name == "w:customXml") {
        cells(stream, depth + 1);
    } else {
        stream.skipElement();
    }
}

void DocxWalker::cells(XmlStream &stream, int depth)
{
    checkDepth(depth);
    while (stream.nextChild())
        cell(stream, depth);
}
