#pragma once

#include "office/package/XmlStream.h"

#include <pugixml.hpp>

#include <vector>

// A section of a Word document's body as its floating tables need it: the page, its side
// margins (twips) and columns, and whether its floating tables all stay in the text.
struct PageSection
{
    long width = 0;
    long height = 0;
    long left = 0;
    long right = 0;
    int columns = 1;
    // The body element just before the paragraph that ends the section is a floating table,
    // and the section ends on a new page or in a new column: the suite then keeps every
    // floating table of the section in the text.
    bool floatingTablesStay = false;
};

// The body's sections in order: one per paragraph that carries a section break (in block
// content controls too), then the body's own last one. `body` is at the body's Start event.
std::vector<PageSection> BodySections(XmlStream body);

// Whether a table, at its Start event, floats (has w:tblpPr).
bool TableIsFloating(XmlStream table);

// Whether a floating table (one with w:tblpPr) leaves the text, as the suite lays it out in a
// frame of its own: by its width, wrap distances and position against the section's page.
// The tables that follow it with no paragraph between are its next siblings in the tree.
bool FloatingTableLeavesText(pugi::xml_node table, const PageSection &section);
