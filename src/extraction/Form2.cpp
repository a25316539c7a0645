/*
 * Builds the "Extract Between" dialog from its two text boxes and three buttons. On Start
 * Extracting it reads the two markers once and passes them to RunExtractBetween with the main
 * window's extraction target.
 */
#include "extraction/Form2.h"

#include "app/Form1.h"
#include "extraction/DialogRuns.h"
#include "extraction/HelpTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Form2::Form2(Form1 &mainWindow) : ExtractionDialog(mainWindow, "Form2", QStringLiteral("Extract Between"), 8040, 2040)
{
    Label2 = MakeControl<QLabel>(this, "Label2", 120, 165, 975, 255, QStringLiteral("Start with:"));
    Text3 = MakeControl<QLineEdit>(this, "Text3", 1200, 120, 6720, 345);
    Label6 = MakeControl<QLabel>(this, "Label6", 120, 645, 975, 255, QStringLiteral("End with:"));
    Text4 = MakeControl<QLineEdit>(this, "Text4", 1200, 600, 6720, 345);
    PushButton11 = MakePushButton(this, "PushButton11", QStringLiteral("Help"), 120, 1050, 3840, 405);
    PushButton1 = MakePushButton(this, "PushButton1", QStringLiteral("Close"), 4080, 1050, 3840, 405);
    PushButton4 = MakePushButton(this, "PushButton4", QStringLiteral("Start Extracting"), 120, 1560, 7800, 405);
    // Tab order starts in the start box, then the end box, then goes to the labels and buttons.
    SetTabOrder(
        {{Text3, 0}, {Text4, 1}, {Label2, 2}, {Label6, 3}, {PushButton4, 4}, {PushButton11, 5}, {PushButton1, 6}});
    watchPointer({this});
    connect(PushButton4, &QPushButton::clicked, this, &Form2::PushButton4_Click);
    connect(PushButton11, &QPushButton::clicked, this, &Form2::PushButton11_Click);
    connect(PushButton1, &QPushButton::clicked, this, &Form2::PushButton1_Click);
}

void Form2::PushButton4_Click()
{
    Steps step = steps("PushButton4_Click");
    ExtractionTarget target = m_main.extractionTarget();
    // The markers are read before the inputs are disabled, so the run uses the texts as they were
    // at the click.
    const QString start = Text3->text();
    const QString end = Text4->text();
    setInputsEnabled(false);
    RunExtractBetween(step, target, start, end, [this](int mode) { setPointerMode(mode); });
    // The inputs come back once the run returns, whether it finished or was stopped.
    setInputsEnabled(true);
}

void Form2::PushButton11_Click()
{
    Steps step = steps("PushButton11_Click");
    step(100, [&] { Writer::ShowBetweenHelp(*m_main.services().prompts); });
}

void Form2::PushButton1_Click()
{
    Steps step = steps("PushButton1_Click");
    // close() goes through closeEvent, which only hides the dialog, so the markers stay for the
    // next showing.
    step(100, [&] { close(); });
}
