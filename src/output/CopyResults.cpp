/*
 * Builds the results' clipboard text, checked rows only, and puts it on the clipboard with bounded
 * retries. ResultColumnWidths, computed without captions, sets the padding; the clipboard is
 * emptied before the new text is set, and each step is confirmed by reading the clipboard back.
 */
#include "output/CopyResults.h"

#include "output/ResultColumns.h"
#include "platform/Clipboard.h"
#include "platform/ReportListModel.h"
#include "platform/Yield.h"

namespace {
// No delay separates the tries, so this bounds the loop's length in attempts, not in time.
constexpr int clipboardAttempts = 1000;
}

QString ResultsClipboardText(const ReportListModel &list)
{
    const std::vector<int> widths = ResultColumnWidths(list, false);
    QString text;
    for (int position = 1; position <= list.count(); ++position) {
        YieldToWindowSystem();
        if (!list.isChecked(position))
            continue;
        for (int column = 1; column <= list.columns(); ++column) {
            const QString value = list.value(position, column);
            text += value;
            // Example: width 5 and value "abc" give "abc  " then the TAB.
            const int width = widths[std::size_t(column - 1)];
            if (width >= value.size())
                text += QString(width - value.size(), u' ');
            text += u'\t';
        }
        // The chop removes the TAB after the last column, and the loop below removes the trailing
        // spaces. Example: "ab\tx  \t" becomes "ab\tx".
        text.chop(1);
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        text.truncate(end);
        text += u"\r\n";
    }
    return text;
}

void ClearClipboard(Clipboard &clipboard)
{
    // A try counts only when the clipboard reads back empty; exceptions are swallowed and the next
    // try follows.
    for (int attempt = 0; attempt < clipboardAttempts; ++attempt) {
        try {
            clipboard.clear();
            if (clipboard.text().isEmpty())
                return;
        } catch (...) {
        }
    }
}

bool SetClipboardText(Clipboard &clipboard, const QString &text, int)
{
    for (int attempt = 0; attempt < clipboardAttempts; ++attempt) {
        try {
            clipboard.setText(text);
            // Success is judged by reading the text back, so a write that throws or fails silently
            // is retried.
            if (clipboard.text() == text)
                return true;
        } catch (...) {
        }
    }
    return false;
}

void CopyResultsToClipboard(const ReportListModel &list, Clipboard &clipboard)
{
    // With no rows, the clipboard is left untouched, including its old content.
    if (list.count() == 0)
        return;
    const QString text = ResultsClipboardText(list);
    ClearClipboard(clipboard);
    SetClipboardText(clipboard, text);
}
