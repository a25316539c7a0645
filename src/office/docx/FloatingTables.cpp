#include "office/docx/FloatingTables.h"

#include "office/package/XmlStream.h"
#include "office/package/XmlSubtree.h"

#include <algorithm>
#include <string_view>

namespace {
// The suite measures in hundredths of a millimetre, rounding down.
long hundredthsOfMillimetre(long twips)
{
    return (twips * 127 + 36) / 72;
}

// The room a frame needs beyond the table and its wrap distances, in hundredths of a millimetre.
constexpr long frameAllowance = 469;

PageSection sectionOf(pugi::xml_node properties)
{
    PageSection section;
    const pugi::xml_node size = properties.child("w:pgSz");
    const pugi::xml_node margins = properties.child("w:pgMar");
    section.width = size.attribute("w:w").as_int(0);
    section.height = size.attribute("w:h").as_int(0);
    section.left = margins.attribute("w:left").as_int(0);
    section.right = margins.attribute("w:right").as_int(0);
    section.columns = std::max(1, properties.child("w:cols").attribute("w:num").as_int(1));
    return section;
}

// Whether a table holds another in a cell of its first row.
bool nestsInFirstRow(pugi::xml_node table)
{
    for (pugi::xml_node cell : table.child("w:tr").children("w:tc")) {
        if (cell.find_child([](pugi::xml_node child) { return std::string_view(child.name()) == "w:tbl"; }))
            return true;
    }
    return false;
}

// Whether one of the tables that follow `table` with no paragraph between holds another in its
// first row: the suite then keeps `table` in the text with them (found by comparing).
bool joinedToNestingTable(pugi::xml_node table)
{
    for (pugi::xml_node next = table.next_sibling(); next; next = next.next_sibling()) {
        if (next.type() != pugi::node_element)
            continue;
        if (std::string_view(next.name()) != "w:tbl")
            return false;
        if (nestsInFirstRow(next))
            return true;
    }
    return false;
}
} // namespace

bool TableIsFloating(XmlStream table)
{
    while (table.nextChild()) {
        if (table.name() == "w:tblPr") {
            while (table.nextChild()) {
                if (table.name() == "w:tblpPr")
                    return true;
                table.skipElement();
            }
            return false;
        }
        table.skipElement();
    }
    return false;
}

namespace {
constexpr int deepestControls = 100;

// Whether a section's floating tables all stay when one ends it: a section that ends on a new
// page (stated or not) or in a new column, not a continuous one nor one that ends on an even
// or odd page.
bool keepsFloatingTables(pugi::xml_node properties)
{
    const std::string_view type = properties.child("w:type").attribute("w:val").as_string("nextPage");
    return type == "nextPage" || type == "nextColumn";
}

// The sections of a run of body elements, block content controls' included.
void collectSections(XmlStream &body, std::vector<PageSection> &sections, bool &afterFloatingTable, int depth)
{
    while (body.nextChild()) {
        const std::string_view name = body.name();
        bool floatingTable = false;
        if (name == "w:p") {
            // Its section break.
            pugi::xml_document properties;
            pugi::xml_node section;
            bool propertiesRead = false;
            while (body.nextChild()) {
                if (!propertiesRead && body.name() == "w:pPr") {
                    propertiesRead = true;
                    while (body.nextChild()) {
                        if (!section && body.name() == "w:sectPr")
                            section = AppendElement(body, properties);
                        else
                            body.skipElement();
                    }
                } else {
                    body.skipElement();
                }
            }
            if (section) {
                sections.push_back(sectionOf(section));
                sections.back().floatingTablesStay = afterFloatingTable && keepsFloatingTables(section);
            }
        } else if (name == "w:sectPr" && depth == 0) {
            pugi::xml_document properties;
            sections.push_back(sectionOf(AppendElement(body, properties)));
        } else if (name == "w:sdt" && depth < deepestControls) {
            while (body.nextChild()) {
                if (body.name() == "w:sdtContent")
                    collectSections(body, sections, afterFloatingTable, depth + 1);
                else
                    body.skipElement();
            }
            continue;
        } else {
            floatingTable = name == "w:tbl" && TableIsFloating(body);
            body.skipElement();
        }
        afterFloatingTable = floatingTable;
    }
}
} // namespace

std::vector<PageSection> BodySections(XmlStream body)
{
    std::vector<PageSection> sections;
    bool afterFloatingTable = false; // the body element before is one
    collectSections(body, sections, afterFloatingTable, 0);
    if (sections.empty())
        sections.emplace_back();
    return sections;
}

bool FloatingTableLeavesText(pugi::xml_node table, const PageSection &section)
{
    if (joinedToNestingTable(table))
        return false;
    const pugi::xml_node properties = table.child("w:tblPr");
    const pugi::xml_node position = properties.child("w:tblpPr");
    const long textWidth = section.width - section.left - section.right;
    if (section.width <= 0 || textWidth <= 0)
        return false;

    const bool horizontalToPage = std::string_view(position.attribute("w:horzAnchor").value()) == "page";
    const bool verticalToPage = std::string_view(position.attribute("w:vertAnchor").value()) == "page";
    const long x = position.attribute("w:tblpX").as_int(0);
    const long y = position.attribute("w:tblpY").as_int(0);
    // Anchored to the page in its lower left quarter, it stays.
    if (horizontalToPage && verticalToPage && !position.attribute("w:tblpXSpec") &&
        !position.attribute("w:tblpYSpec") && x < section.width / 2 && y > section.height / 2)
        return false;
    // Above its anchor it leaves, but when placed across the page (found by comparing with
    // the suite: a table too wide for the page's width then stays).
    if (y < 0 && !horizontalToPage)
        return true;

    long width = 0;
    const pugi::xml_node stated = properties.child("w:tblW");
    const std::string_view type = stated.attribute("w:type").value();
    const long statedWidth = stated.attribute("w:w").as_int(0);
    if (type == "dxa" && statedWidth > 0) {
        width = statedWidth;
    } else if (type == "pct" && statedWidth > 0) {
        width = textWidth * statedWidth / 5000; // fiftieths of a percent
    } else {
        for (pugi::xml_node column : table.child("w:tblGrid").children("w:gridCol"))
            width += column.attribute("w:w").as_int(0);
    }
    const long needed = hundredthsOfMillimetre(width) +
                        hundredthsOfMillimetre(position.attribute("w:leftFromText").as_int(0)) +
                        hundredthsOfMillimetre(position.attribute("w:rightFromText").as_int(0)) + frameAllowance;
    if (needed < hundredthsOfMillimetre(textWidth))
        return true;
    if (horizontalToPage && needed < hundredthsOfMillimetre(section.width - std::min(section.left, section.right)))
        return true;
    return section.columns >= 2;
}
