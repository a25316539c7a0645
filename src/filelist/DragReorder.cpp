/*
 * Keeps the dragged entry's place and text between mouse events, and turns each move into a swap
 * of two list entries plus what to select and scroll to. itemClick picks the entry, mouseDown and
 * mouseUp bracket the drag, and mouseMove acts only inside that bracket.
 */
#include "filelist/DragReorder.h"

#include "platform/ReportListModel.h"

void DragReorder::itemClick(const ReportListModel &list, int selectedPosition)
{
    // Positions are 1-based; anything outside 1 to count means no drag.
    m_dragPosition = selectedPosition >= 1 && selectedPosition <= list.count() ? selectedPosition : 0;
    m_dragText = m_dragPosition ? list.text(m_dragPosition) : QString();
}

DragReorder::Step DragReorder::mouseMove(ReportListModel &list, int hoveredPosition, int screenY)
{
    Step step;
    if (!m_active || hoveredPosition < 1 || hoveredPosition > list.count())
        return step;
    // The dragged entry is gone when its place no longer holds its text.
    if (m_dragPosition < 1 || m_dragPosition > list.count() || list.text(m_dragPosition) != m_dragText)
        return step;
    const QString hoveredText = list.text(hoveredPosition);
    if (hoveredText == m_dragText)
        return step;
    // Example: dragging from 2 over 3 swaps their texts and moves the drag to 3.
    list.setText(m_dragPosition, hoveredText);
    list.setText(hoveredPosition, m_dragText);
    m_dragPosition = hoveredPosition;
    step.select = hoveredPosition;
    // Above 305 pixels the previous entry is scrolled into view, and from 365 on the next one. The
    // first and last entries have no neighbour on that side.
    if (screenY < scrollUpBelowY) {
        if (hoveredPosition >= 2)
            step.scrollTo = hoveredPosition - 1;
    } else if (screenY >= scrollDownFromY && hoveredPosition < list.count()) {
        step.scrollTo = hoveredPosition + 1;
    }
    return step;
}
