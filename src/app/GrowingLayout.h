#pragma once

#include <QRect>
#include <QSize>

// How a control of the main window follows the window when it grows beyond its default size.
// The extra width goes to the two lists side by side, half to each (they are equally wide at
// the default size); the extra height goes to both lists. Buttons, boxes and the options frame
// keep their sizes and move with the list they belong to.
enum class Growth {
    FileList,         // grows by half the extra width and all the extra height
    BelowFileList,    // moves down with the file list's bottom
    ResultsList,      // moves right by the file list's share, grows by the rest and the height
    AboveResultsList, // moves right with the results list
    BelowResultsList, // moves right and down with the results list
};

// A control's place in a window `extra` larger than its default size, from its default place.
QRect GrownPlace(const QRect &defaultPlace, Growth growth, QSize extra);
