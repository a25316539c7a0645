// The main window's output commands: saving the results as text or comma-delimited, copying them.
#include "app/Form1.h"
#include "app/Globals.h"
#include "output/CopyResults.h"
#include "output/SaveComma.h"
#include "output/SaveCsv.h"
#include "output/SaveList.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/ReportList.h"

#include <QPushButton>

namespace {
const QString saveTitle = QStringLiteral("Save");
const QString saveFilter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
// The comma-delimited save offers quoted CSV for spreadsheets after its two entries.
const QString commaSaveFilter = saveFilter + QStringLiteral("CSV for spreadsheets (*.csv)|*.csv|");
// The CSV entry is the third pair in the comma-delimited filter, at index 2 after text files and
// all files. This number must follow that order.
constexpr int csvFilterIndex = 2;
} // namespace

// Connects the three output buttons once; every further call would add another connection and run
// the handler again on each click.
void Form1::connectOutput()
{
    connect(PushButton6, &QPushButton::clicked, this, &Form1::PushButton6_Click);
    connect(PushButton10, &QPushButton::clicked, this, &Form1::PushButton10_Click);
    connect(PushButton13, &QPushButton::clicked, this, &Form1::PushButton13_Click);
}

// "Save Results As Text File"
void Form1::PushButton6_Click()
{
    // An empty path from a cancelled dialog stops at step 102, and a refused overwrite stops at
    // step 104. A failed save at step 108 is reported and the handler goes on, so step 110 still
    // brings the arrow back.
    Steps step = steps("PushButton6_Click");
    QString path;
    step(100, [&] { path = m_services.fileDialogs->saveFile(saveTitle, saveFilter); });
    step(102, [&] {
        if (path.isEmpty())
            step.stop();
    });
    step(104, [&] {
        if (Globals::FileExists(path) && !ConfirmOverwrite(*m_services.prompts, path))
            step.stop();
    });
    step(106, [&] { setPointerMode(PointerBusy); });
    step(108, [&] { SaveList::SaveResultsAsText(ListView2->rows(), path); });
    step(110, [&] { setPointerMode(PointerArrow); });
}

// "Save As Comma Delimited"
void Form1::PushButton10_Click()
{
    Steps step = steps("PushButton10_Click");
    QString path;
    // Receives the index of the filter entry chosen in the dialog; unless the dialog reports the
    // CSV index, the comma-delimited writer runs.
    int filter = 0;
    step(100, [&] { path = m_services.fileDialogs->saveFile(saveTitle, commaSaveFilter, &filter); });
    step(102, [&] {
        if (path.isEmpty())
            step.stop();
    });
    step(104, [&] { setPointerMode(PointerBusy); });
    step(106, [&] {
        if (filter == csvFilterIndex)
            SaveCsv::SaveResultsCsv(ListView2->rows(), path, *m_services.prompts);
        else
            SaveComma::SaveResultsCommaDelimited(ListView2->rows(), path, *m_services.prompts);
    });
    step(108, [&] { setPointerMode(PointerArrow); });
}

// "Copy Results To Clipboard"
void Form1::PushButton13_Click()
{
    Steps step = steps("PushButton13_Click");
    // The only step, so a failure while copying is reported under this tag as step 100.
    step(100, [&] { CopyResultsToClipboard(ListView2->rows(), *m_services.clipboard); });
}
