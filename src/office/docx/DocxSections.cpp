#include "office/docx/DocxWalker.h"

void DocxWalker::configureNotes(pugi::xml_node section)
{
    m_footnotes.format = numberFormat(section.child("w:footnotePr").child("w:numFmt").attribute("w:val").value(), "1");
    m_endnotes.format = numberFormat(section.child("w:endnotePr").child("w:numFmt").attribute("w:val").value(), "i");
    m_footnotes.next =
        std::clamp(section.child("w:footnotePr").child("w:numStart").attribute("w:val").as_int(1), 0, 1 << 20);
    m_endnotes.next =
        std::clamp(section.child("w:endnotePr").child("w:numStart").attribute("w:val").as_int(1), 0, 1 << 20);
}

// The suite reads a section's headers and footers after its body: a field mark in one of
// them recomputes the references read so far.
void DocxWalker::sectionEnds(pugi::xml_node properties)
{
    if (!m_relatedPart)
        return;
    for (pugi::xml_node reference : properties.children()) {
        const std::string_view name = reference.name();
        if (name != "w:headerReference" && name != "w:footerReference")
            continue;
        const std::string id = reference.attribute("r:id").value();
        auto [known, added] = m_partsHoldFieldMarks.try_emplace(id, false);
        if (added)
            known->second = holdsFieldMark(m_relatedPart(id));
        if (known->second)
            m_references.fieldMarkEnds();
    }
}
