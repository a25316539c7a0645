#pragma once

#include <QString>

class Clipboard;
class ReportListModel;

// The clipboard text of the results: one line per checked row, each value padded to its
// column's width (captions do not count) and followed by a TAB, the last TAB and then the
// trailing spaces removed, CR LF after every line.
QString ResultsClipboardText(const ReportListModel &list);

// Puts that text on the clipboard; an empty list leaves the clipboard as it was.
void CopyResultsToClipboard(const ReportListModel &list, Clipboard &clipboard);

// Empties the clipboard, trying again a bounded number of times; failures are swallowed.
void ClearClipboard(Clipboard &clipboard);
// Places the text on the clipboard (format 0: plain text), trying again a bounded number of
// times; true when the clipboard then holds it.
bool SetClipboardText(Clipboard &clipboard, const QString &text, int format = 0);
