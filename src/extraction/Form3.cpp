/*
 * Builds the text-set dialog. The user collects texts in the combo box with Add Text, Remove
 * Selected Text and Remove All, and chooses lines or paragraphs. Start Extracting hands the set,
 * read in list order, with that choice to RunTextSets, which may close the dialog at its end.
 * Closing only hides the dialog, so the set stays for the next run.
 */
#include "extraction/Form3.h"

#include "app/AppTitle.h"
#include "app/Form1.h"
#include "extraction/DialogRuns.h"
#include "extraction/HelpTexts.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

Form3::Form3(Form1 &mainWindow)
    : ExtractionDialog(mainWindow, "Form3", QStringLiteral("Extract Lines Containing These Text Sets"), 8040, 4185)
{
    PushButton11 = MakePushButton(this, "PushButton11", QStringLiteral("Help"), 120, 120, 7800, 405);
    Frame1 = MakeControl<QGroupBox>(this, "Frame1", 120, 600, 7800, 1095, QStringLiteral("Option"));
    Option1 = MakeControl<QRadioButton>(Frame1, "Option1", 240, 300, 1575, 255, QStringLiteral("Extract line"));
    // Lines are the default choice.
    Option1->setChecked(true);
    Option2 = MakeControl<QRadioButton>(Frame1, "Option2", 240, 650, 2175, 255, QStringLiteral("Extract paragraph"));
    Frame2 = MakeControl<QGroupBox>(this, "Frame2", 120, 1740, 7800, 800, QStringLiteral("Containing Text"));
    Combo1 = MakeControl<QComboBox>(Frame2, "Combo1", 240, 300, 7320, 345);
    PushButton2 = MakePushButton(this, "PushButton2", QStringLiteral("Add Text"), 120, 2650, 3840, 405);
    PushButton1 = MakePushButton(this, "PushButton1", QStringLiteral("Remove Selected Text"), 4080, 2650, 3840, 405);
    PushButton5 = MakePushButton(this, "PushButton5", QStringLiteral("Remove All"), 120, 3160, 3840, 405);
    PushButton3 = MakePushButton(this, "PushButton3", QStringLiteral("Close"), 4080, 3160, 3840, 405);
    PushButton4 = MakePushButton(this, "PushButton4", QStringLiteral("Start Extracting"), 120, 3670, 7800, 405);
    SetTabOrder({{PushButton2, 1},
                 {PushButton1, 2},
                 {PushButton5, 3},
                 {PushButton4, 4},
                 {PushButton11, 5},
                 {Combo1, 6},
                 {Option1, 8},
                 {Option2, 9},
                 {PushButton3, 10}});
    // The two group boxes are watched as background surfaces as well as the dialog itself.
    watchPointer({this, Frame1, Frame2});
    connect(PushButton2, &QPushButton::clicked, this, &Form3::PushButton2_Click);
    connect(PushButton1, &QPushButton::clicked, this, &Form3::PushButton1_Click);
    connect(PushButton5, &QPushButton::clicked, this, &Form3::PushButton5_Click);
    connect(PushButton4, &QPushButton::clicked, this, &Form3::PushButton4_Click);
    connect(PushButton11, &QPushButton::clicked, this, &Form3::PushButton11_Click);
    connect(PushButton3, &QPushButton::clicked, this, &Form3::PushButton3_Click);
}

QStringList Form3::textSet() const
{
    QStringList set;
    // Every item is taken, not only the current one, in list order; an empty combo gives an empty
    // set.
    for (int i = 0; i < Combo1->count(); ++i)
        set << Combo1->itemText(i);
    return set;
}

void Form3::PushButton2_Click()
{
    Steps step = steps("PushButton2_Click");
    QString answer;
    step(100,
         [&] { answer = m_main.services().prompts->input(QStringLiteral("Enter text:"), ApplicationTitle(), {}); });
    step(102, [&] {
        // An empty answer adds nothing: the step stops before the add.
        if (answer.isEmpty())
            step.stop();
    });
    step(104, [&] { Combo1->addItem(answer); });
}

void Form3::PushButton1_Click()
{
    Steps step = steps("PushButton1_Click");
    step(100, [&] {
        // currentIndex is -1 when the list is empty, and then nothing is removed.
        if (Combo1->currentIndex() != -1)
            Combo1->removeItem(Combo1->currentIndex());
    });
}

void Form3::PushButton5_Click()
{
    Steps step = steps("PushButton5_Click");
    step(100, [&] { Combo1->clear(); });
}

void Form3::PushButton4_Click()
{
    Steps step = steps("PushButton4_Click");
    ExtractionTarget target = m_main.extractionTarget();
    const QStringList set = textSet();
    // Paragraphs are chosen whenever the line option is not checked.
    const bool paragraphs = !Option1->isChecked();
    setInputsEnabled(false);
    // The set and the option are fixed before the inputs are disabled. The close callback lets the
    // run hide the dialog after its "Done." message.
    RunTextSets(
        step, target, set, paragraphs, [this](int mode) { setPointerMode(mode); }, [this] { close(); });
    // The inputs come back after the run even if it closed the dialog, so they are ready at the
    // next showing.
    setInputsEnabled(true);
}

void Form3::PushButton11_Click()
{
    Steps step = steps("PushButton11_Click");
    step(100, [&] { Writer::ShowTextSetHelp(*m_main.services().prompts); });
}

void Form3::PushButton3_Click()
{
    Steps step = steps("PushButton3_Click");
    step(100, [&] { close(); });
}
