// The main window's extraction commands and the results list's own commands.
#include "app/Form1.h"
#include "extraction/Form2.h"
#include "extraction/Form3.h"
#include "extraction/HelpTexts.h"
#include "extraction/LineCommands.h"
#include "platform/ReportList.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

// Each button's clicked signal, and the results list's double-click, calls the matching handler
// below for as long as the window lives.
void Form1::connectExtraction()
{
    connect(PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
    connect(PushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(PushButton8, &QPushButton::clicked, this, &Form1::PushButton8_Click);
    connect(PushButton12, &QPushButton::clicked, this, &Form1::PushButton12_Click);
    connect(PushButton11, &QPushButton::clicked, this, &Form1::PushButton11_Click);
    connect(PushButton9, &QPushButton::clicked, this, &Form1::PushButton9_Click);
    connect(ListView2, &QAbstractItemView::doubleClicked, this, &Form1::ListView2_DblClick);
    connect(PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(PushButton17, &QPushButton::clicked, this, &Form1::PushButton17_Click);
    connect(PushButton18, &QPushButton::clicked, this, &Form1::PushButton18_Click);
}

ExtractionTarget Form1::extractionTarget()
{
    // The check boxes are read through lambdas each time the extraction asks, so their state at
    // that moment counts, not their state at the click.
    return {ListView1->rows(),
            ListView2->rows(),
            *m_services.textSource,
            *m_services.prompts,
            [this] { return Check14->isChecked(); },
            [this] { return Check1->isChecked(); },
            [this](int mode) { setPointerMode(mode); },
            [this](bool enabled) { ListView2->setEnabled(enabled); },
            &m_runProgress,
            &m_readFailures,
            [this](bool reveal) { ListView2->setRevealNextRows(reveal); }};
}

void Form1::PushButton7_Click()
{
    Steps step = steps("PushButton7_Click");
    ExtractionTarget target = extractionTarget();
    // Runs with steps 100 to 154 and the shared busy flag. The lambda extracts from the one path
    // it is handed; step and target are locals captured by reference, so they stay valid for the
    // whole run.
    ExtractionRun(step, 100, 154, m_extractionBusy, target,
                  [&](const QString &path) { ExtractAllLines(step, target, path); });
}

void Form1::PushButton5_Click()
{
    Steps step = steps("PushButton5_Click");
    ExtractionTarget target = extractionTarget();
    ExtractionRun(step, 100, 154, m_extractionBusy, target, [&](const QString &path) {
        // Text1 is read through a lambda, so the filter text is taken as each file is extracted
        // rather than once at the click.
        ExtractFilteredLines(step, target, path, true, [this] { return Text1->text(); });
    });
}

void Form1::PushButton8_Click()
{
    Steps step = steps("PushButton8_Click");
    ExtractionTarget target = extractionTarget();
    ExtractionRun(step, 100, 154, m_extractionBusy, target, [&](const QString &path) {
        // Works like PushButton5, but the false argument keeps the lines that do not contain
        // Text2's text.
        ExtractFilteredLines(step, target, path, false, [this] { return Text2->text(); });
    });
}

void Form1::PushButton12_Click()
{
    Steps step = steps("PushButton12_Click");
    ExtractionTarget target = extractionTarget();
    // Step 100 starts the number list empty; it is read again for every file.
    step(100, [] {});
    // Step 100 is already used here, so this run's steps start at 102 and end at 162.
    ExtractionRun(step, 102, 162, m_extractionBusy, target, [&](const QString &path) {
        ExtractLinesByNumber(step, target, path, [this] { return Text5->text(); });
    });
}

void Form1::PushButton11_Click()
{
    Steps step = steps("PushButton11_Click");
    step(100, [&] { ShowHelp(*m_services.prompts, LinesByNumberHelpText()); });
}

void Form1::PushButton9_Click()
{
    Steps step = steps("PushButton9_Click");
    step(100, [&] { ListView2->clear(); });
}

// Follows the same removal rule as the file list's double-click: it removes nothing while the
// window is busy or the list is empty.
void Form1::ListView2_DblClick()
{
    removeSelectedRow(*ListView2);
}

namespace {
// Creates a dialog and loads it on its first showing; later showings reuse it.
template<class Dialog> Dialog &dialogOnFirstUse(std::unique_ptr<Dialog> &dialog, Form1 &owner)
{
    // The dialog gets the window as owner, and Form_Load runs once, at creation. Later showings
    // reuse the same object, so whatever the user set in it persists between showings.
    if (!dialog) {
        dialog = std::make_unique<Dialog>(owner);
        dialog->Form_Load();
    }
    return *dialog;
}
} // namespace

void Form1::PushButton2_Click()
{
    Steps step = steps("PushButton2_Click");
    step(100, [&] { Writer::ShowBetweenHelp(*m_services.prompts); });
}

void Form1::PushButton3_Click()
{
    Steps step = steps("PushButton3_Click");
    // exec shows the dialog modally and returns when it closes.
    step(100, [&] { dialogOnFirstUse(m_form2, *this).exec(); });
}

void Form1::PushButton17_Click()
{
    Steps step = steps("PushButton17_Click");
    step(100, [&] { dialogOnFirstUse(m_form3, *this).exec(); });
}

void Form1::PushButton18_Click()
{
    Steps step = steps("PushButton18_Click");
    step(100, [&] { Writer::ShowTextSetHelp(*m_services.prompts); });
}
