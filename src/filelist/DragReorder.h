#pragma once

#include <QString>

class ReportListModel;

// Reordering the file list by dragging an entry with the mouse: each step over another entry
// swaps the two texts, so the dragged text travels one place at a time.
class DragReorder
{
public:
    // Screen heights (pixels from the top of the screen) above and below which a drag step
    // scrolls the list by one entry.
    static constexpr int scrollUpBelowY = 305;
    static constexpr int scrollDownFromY = 365;

    struct Step
    {
        int select = 0;   // the position to select, or 0
        int scrollTo = 0; // the position to scroll into view, or 0
    };

    bool active() const { return m_active; }
    int dragItem() const { return m_dragPosition; }

    // An item click makes the selected entry the one being dragged.
    void itemClick(const ReportListModel &list, int selectedPosition);
    void mouseDown() { m_active = true; }
    void mouseUp() { m_active = false; }
    // One pointer move over the list, with the entry under the pointer (0 for none).
    Step mouseMove(ReportListModel &list, int hoveredPosition, int screenY);

private:
    bool m_active = false;
    int m_dragPosition = 0;
    QString m_dragText; // tells whether the dragged entry is still where it was
};
