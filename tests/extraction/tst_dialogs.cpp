/*
 * Drives the main form's two extraction dialogs, Form2 and Form3, directly from the test, without
 * a user. Each test builds a Window, which creates a Form1 on test services, runs Form_Load and
 * appends document paths. The test then opens a dialog through whenModal, so that its modal show
 * returns at once and the dialog stays there to be filled in and clicked. Messages and input
 * prompts go through the test services, so tests queue answers in inputAnswers and read what was
 * shown from shown. The tests check control geometry in twips against pixels, results and captions
 * in ListView2, duplicate handling, message order, hiding on close and pointer modes.
 */
#include "app/Form1.h"
#include "extraction/Form2.h"
#include "extraction/Form3.h"
#include "platform/ReportList.h"
#include "platform/Yield.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Every file name given to Window is joined onto this path, which is why it ends with a slash.
const QString documents = QStringLiteral(QUILLERY_TEST_DATA "/documents/");

// Answers the next modal dialog: runs the action on it, then closes whatever is still open, so
// that a failing test ends at once instead of waiting.
void whenModal(const std::function<void(QWidget *)> &action)
{
    // The action is captured by value because the timer fires after whenModal has returned, and
    // the caller's function object may be gone by then.
    QTimer::singleShot(0, [action] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog)
            action(dialog);
        if (QWidget *still = QApplication::activeModalWidget())
            still->hide();
    });
}

// test is declared before form, so it is built first and destroyed after the form that was built
// on it.
struct Window
{
    TestServices test;
    std::unique_ptr<Form1> form;

    explicit Window(const QStringList &files = {})
    {
        form = std::make_unique<Form1>(test.take());
        form->Form_Load();
        for (const QString &file : files)
            form->ListView1->append(documents + file);
    }
    // The empty action still makes the timer hide the dialog, so PushButton3_Click returns; the
    // Form2 it returns is the form's own, the same instance each time, as closeOnlyHides shows.
    Form2 &between()
    {
        whenModal([](QWidget *) {});
        form->PushButton3_Click();
        return *form->form2();
    }
    Form3 &textSets()
    {
        whenModal([](QWidget *) {});
        form->PushButton17_Click();
        return *form->form3();
    }
};

// Every entry becomes the answer to the prompt of one click, even an empty one; textSetLines shows
// that an empty answer adds nothing to the set.
void addToSet(Window &window, Form3 &dialog, const QStringList &entries)
{
    for (const QString &entry : entries) {
        window.test.prompts->inputAnswers.enqueue(entry);
        dialog.PushButton2_Click();
    }
}
} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { setYieldAlwaysProcesses(true); }
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // Positions are given in twips and converted to pixels in controls(); Option1, Option2 and
    // Combo1 have tops smaller than their frames' because widget geometry is relative to the
    // parent frame.
    void controls_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        const auto row = [](const char *dialog, const char *name, const QString &caption, int l, int t, int w, int h) {
            QTest::addRow("%s.%s", dialog, name)
                << QString::fromLatin1(dialog) << QString::fromLatin1(name) << caption << QRect(l, t, w, h);
        };
        row("Form2", "Label2", u"Start with:"_s, 120, 165, 975, 255);
        row("Form2", "Text3", {}, 1200, 120, 6720, 345);
        row("Form2", "Label6", u"End with:"_s, 120, 645, 975, 255);
        row("Form2", "Text4", {}, 1200, 600, 6720, 345);
        row("Form2", "PushButton11", u"Help"_s, 120, 1050, 3840, 405);
        row("Form2", "PushButton1", u"Close"_s, 4080, 1050, 3840, 405);
        row("Form2", "PushButton4", u"Start Extracting"_s, 120, 1560, 7800, 405);
        row("Form3", "PushButton11", u"Help"_s, 120, 120, 7800, 405);
        row("Form3", "Frame1", u"Option"_s, 120, 600, 7800, 1095);
        row("Form3", "Option1", u"Extract line"_s, 240, 300, 1575, 255);
        row("Form3", "Option2", u"Extract paragraph"_s, 240, 650, 2175, 255);
        row("Form3", "Frame2", u"Containing Text"_s, 120, 1740, 7800, 800);
        row("Form3", "Combo1", {}, 240, 300, 7320, 345);
        row("Form3", "PushButton2", u"Add Text"_s, 120, 2650, 3840, 405);
        row("Form3", "PushButton1", u"Remove Selected Text"_s, 4080, 2650, 3840, 405);
        row("Form3", "PushButton5", u"Remove All"_s, 120, 3160, 3840, 405);
        row("Form3", "PushButton3", u"Close"_s, 4080, 3160, 3840, 405);
        row("Form3", "PushButton4", u"Start Extracting"_s, 120, 3670, 7800, 405);
    }
    void controls()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        Window window;
        // Both branches are cast to QDialog & so that the conditional has a single type.
        QDialog &shown =
            dialog == u"Form2"_s ? static_cast<QDialog &>(window.between()) : static_cast<QDialog &>(window.textSets());
        QCOMPARE(shown.size(), dialog == u"Form2"_s ? QSize(536, 136) : QSize(536, 279));
        QCOMPARE(shown.windowTitle(),
                 dialog == u"Form2"_s ? u"Extract Between"_s : u"Extract Lines Containing These Text Sets"_s);
        auto *control = shown.findChild<QWidget *>(name);
        QVERIFY(control);
        // Adding 7 before the integer division by 15 rounds to the nearest pixel, with a remainder
        // of 8 or more rounding up: 650 becomes 657 / 15 = 43, and 7800 becomes 7807 / 15 = 520.
        const auto px = [](int twips) { return (twips + 7) / 15; };
        QCOMPARE(control->geometry(), QRect(px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height())));
        // The caption is read through the widget's own type; the rows with no caption (Text3,
        // Text4, Combo1) match none of these casts, so their caption goes unchecked.
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), caption);
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), caption);
        if (auto *frame = qobject_cast<QGroupBox *>(control))
            QCOMPARE(frame->title(), caption);
        // Push buttons use a larger font than the dialog's 9 point font, which is checked for
        // every row.
        if (qobject_cast<QPushButton *>(control))
            QCOMPARE(control->font().pointSizeF(), 11.25);
        QCOMPARE(shown.font().pointSizeF(), 9.0);
    }

    void betweenRun()
    {
        // The same file is added twice, so the second copy yields only duplicates.
        Window window({u"between.odt"_s, u"between.odt"_s});
        Form2 &dialog = window.between();
        dialog.Text3->setText(u"P"_s);
        dialog.Text4->setText(u"n"_s);
        dialog.PushButton4_Click();
        // The second file finds the same pieces, which are dropped as duplicates.
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1), (QStringList{u"ai"_s, u"lai"_s}));
        // A successful Between run shows no message at all, unlike a text-set run, which ends with
        // "Done.".
        QVERIFY(window.test.prompts->shown.isEmpty());
        QCOMPARE(window.form->ListView2->rows().columnCaption(1), u"Results"_s);
        QVERIFY(dialog.PushButton4->isEnabled());

        // With Check1 on, both copies of "John" are kept; the new rows are appended after those of
        // the first run, which remain.
        window.form->Check1->setChecked(true);
        dialog.Text3->setText(u"Name: "_s);
        dialog.Text4->setText(u" "_s);
        dialog.PushButton4_Click();
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1),
                 (QStringList{u"ai"_s, u"lai"_s, u"John"_s, u"John"_s}));

        dialog.Text3->setText(u"["_s);
        dialog.Text4->setText(u"]"_s);
        dialog.PushButton4_Click();
        // Row 5 is the first row of the third run; a piece that spans lines is stored with a
        // carriage return between them.
        QCOMPARE(window.form->ListView2->text(5), u"one\rtwo"_s);
    }

    // With the source shown, a duplicate is the same piece from the same file.
    void betweenDuplicatesWithTheSourceColumn()
    {
        QTemporaryDir dir;
        // The copy has the same content under another path, so with the source shown its pieces
        // are not duplicates of those from lines.odt.
        const QString copy = dir.filePath(u"copy.odt"_s);
        QVERIFY(QFile::copy(documents + u"lines.odt", copy));
        Window window({u"lines.odt"_s, u"lines.odt"_s});
        window.form->ListView1->append(copy);
        window.form->Check14->setChecked(true);
        Form2 &dialog = window.between();
        dialog.Text3->setText(u"apple"_s);
        dialog.Text4->setText(u"crust"_s);
        dialog.PushButton4_Click();
        const QString lines = documents + u"lines.odt";
        // Each file gives two pieces; the second listing of lines.odt gives the same pieces from
        // the same file, so all of them are dropped.
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1), (QStringList{lines, lines, copy, copy}));
        QCOMPARE(
            ColumnValues(window.form->ListView2->rows(), 2),
            (QStringList{u" pie\rPINEAPPLE\r\rpie "_s, u"\r\rpie "_s, u" pie\rPINEAPPLE\r\rpie "_s, u"\r\rpie "_s}));
        // With the source shown, column 1 holds file names and the pieces move to column 2.
        QCOMPARE(window.form->ListView2->rows().columnCaption(1), u"Source Filename"_s);
    }

    void betweenMessages()
    {
        Window window;
        Form2 &dialog = window.between();
        // The first click has both fields empty; the second has fields but no files, so in Form2
        // the fields are checked before the files.
        dialog.PushButton4_Click();
        dialog.Text3->setText(u"a"_s);
        dialog.Text4->setText(u"b"_s);
        dialog.PushButton4_Click();
        QCOMPARE(MessageTexts(*window.test.prompts),
                 (QStringList{u"Fill out starting text (or character) and fill out ending text (or character)."_s,
                              u"No files added."_s}));
        dialog.PushButton11_Click();
        QVERIFY(window.test.prompts->shown.last().text.startsWith(u"If one of the files has this for content:\r\r"_s));
    }

    void unreadableDocumentInADialogRun()
    {
        Window window({u"between.odt"_s});
        window.form->ListView1->append(u"/nowhere/gone.odt"_s);
        Form2 &dialog = window.between();
        dialog.Text3->setText(u"p"_s);
        dialog.Text4->setText(u"n"_s);
        dialog.PushButton4_Click();
        // The unreadable file gives a single error message with a check box to suppress repeats,
        // and the run goes on: the two rows from between.odt still arrive and the pointer returns
        // to the arrow.
        QCOMPARE(window.test.prompts->shown.size(), 1);
        QVERIFY(window.test.prompts->shown[0].text.contains(
            u"in Fernwick2021/08/31.Form2.PushButton4_Click at line 128"_s));
        QCOMPARE(window.test.prompts->shown[0].checkBox, u"Don't show this again during this run"_s);
        QCOMPARE(window.form->ListView2->count(), 2);
        QCOMPARE(window.form->ListView2->rows().columnCaption(1), u"Results"_s);
        QCOMPARE(dialog.pointerMode(), int(PointerArrow));
    }

    void textSetLines_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("duplicates dropped") << false << QStringList{u"Alpha beta"_s, u"GAMMA"_s, u"delta gamma beta"_s};
        QTest::newRow("duplicates kept") << true
                                         << QStringList{u"Alpha beta"_s, u"GAMMA"_s, u"delta gamma beta"_s,
                                                        u"delta gamma beta"_s};
    }
    void textSetLines()
    {
        QFETCH(bool, keep);
        QFETCH(QStringList, rows);
        Window window({u"textset.odt"_s});
        window.form->Check1->setChecked(keep);
        Form3 &dialog = window.textSets();
        // The empty answer is not added, so the set holds only the two words; the "GAMMA" row
        // below shows that matching ignores case.
        addToSet(window, dialog, {u"beta"_s, u""_s, u"gamma"_s});
        QCOMPARE(dialog.textSet(), (QStringList{u"beta"_s, u"gamma"_s}));
        // The dialog is shown so that the test can check that the run hides it.
        dialog.show();
        dialog.PushButton4_Click();
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1), rows);
        QCOMPARE(MessageTexts(*window.test.prompts), QStringList{u"Done."_s});
        QVERIFY(!dialog.isVisible());
        QVERIFY(window.form->ListView2->isEnabled());
        QCOMPARE(window.form->ListView2->rows().columnCaption(1), u"Results"_s);
    }

    void textSetParagraphsAndTheDialogKeepsItsSet()
    {
        // In paragraph mode a whole paragraph is one row, its lines joined by a carriage return.
        Window window({u"blocks.odt"_s});
        Form3 &dialog = window.textSets();
        dialog.Option2->setChecked(true);
        addToSet(window, dialog, {u"B"_s});
        dialog.PushButton4_Click();
        QCOMPARE(ColumnValues(window.form->ListView2->rows(), 1), QStringList{u"a\rb"_s});
        // Reopening gives back the same dialog, with its set and its option as they were left.
        Form3 &reopened = window.textSets();
        QCOMPARE(&reopened, &dialog);
        QCOMPARE(reopened.textSet(), QStringList{u"B"_s});
        QVERIFY(reopened.Option2->isChecked());
    }

    void textSetMessagesAndEditing()
    {
        Window window;
        Form3 &dialog = window.textSets();
        dialog.show();
        dialog.PushButton4_Click(); // no files comes before the empty set
        QVERIFY(dialog.isVisible());
        window.form->ListView1->append(documents + u"textset.odt");
        // Now that a file is present, the empty set is reported; after this message the dialog is
        // hidden, whereas after the missing-files message it stayed visible.
        dialog.PushButton4_Click();
        QCOMPARE(MessageTexts(*window.test.prompts),
                 (QStringList{u"No files added."_s, u"Fill out combobox text to use to extract lines."_s}));
        QVERIFY(!dialog.isVisible());
        // The set may hold the same entry twice; removing index 1 takes out "y" and leaves both
        // "x".
        addToSet(window, dialog, {u"x"_s, u"y"_s, u"x"_s});
        dialog.Combo1->setCurrentIndex(1);
        dialog.PushButton1_Click();
        QCOMPARE(dialog.textSet(), (QStringList{u"x"_s, u"x"_s}));
        dialog.PushButton5_Click();
        QVERIFY(dialog.textSet().isEmpty());
        dialog.PushButton1_Click(); // nothing selected: nothing happens
        // Only the three addToSet clicks asked for input; the remove buttons and the help button
        // ask nothing.
        QCOMPARE(window.test.prompts->inputsAsked.size(), 3);
        dialog.PushButton11_Click();
        QVERIFY(window.test.prompts->shown.last().text.startsWith(u"A text set is a set of words or characters."_s));
    }

    void closeOnlyHides()
    {
        Window window;
        Form2 &dialog = window.between();
        dialog.Text3->setText(u"kept"_s);
        dialog.show();
        // PushButton1 only hides the dialog: the form keeps the same Form2 and its fields keep
        // their text.
        dialog.PushButton1_Click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(window.form->form2(), &dialog);
        QCOMPARE(dialog.Text3->text(), u"kept"_s);
    }

    void dialogPointerRules()
    {
        Window window;
        Form3 &dialog = window.textSets();
        // A move with no button held, at a point inside each target widget.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.PushButton4, &move);
        QCOMPARE(dialog.pointerMode(), int(PointerHand));
        QCoreApplication::sendEvent(dialog.Frame1, &move);
        QCOMPARE(dialog.pointerMode(), int(PointerArrow));
        // A busy pointer set on the dialog is not replaced by the hand when the pointer passes
        // over the start button.
        dialog.setPointerMode(PointerBusy);
        QCoreApplication::sendEvent(dialog.PushButton4, &move);
        QCOMPARE(dialog.pointerMode(), int(PointerBusy));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
