/*
 * Tests how the main form fills and edits its file list: the add-file and add-folder dialogs,
 * removal by key, double-click and button, name filters, dropped URLs, dragging within the list,
 * and sample loading. Each test fills a TestServices with queued dialog or prompt answers, hands
 * the services to Form1 through take(), clicks, and reads ListView1 back through files(). Answers
 * are used in queue order, so each queue needs one entry per dialog or question a test opens.
 * cleanup fails the test if any top-level widget outlives it.
 */
#include "app/Form1.h"
#include "app/Settings.h"
#include "platform/ReportList.h"
#include "platform/SettingsStore.h"
#include "support/TestHelpers.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
// ListView1's text positions run from 1 to count, so the loop is 1-based.
QStringList files(const Form1 &form)
{
    QStringList result;
    for (int i = 1; i <= form.ListView1->count(); ++i)
        result << form.ListView1->text(i);
    return result;
}

// Drops the URLs on the file list as a file manager does; returns whether the drag was accepted.
bool drop(Form1 &form, const QList<QUrl> &urls, const QString &text = {})
{
    // URLs and text are each set only when non-empty, so a text-only drag carries no URL list at
    // all.
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    // A drop is an enter event followed by a drop event, both sent to the viewport at (5, 5). A
    // refused enter returns false at once, as a real drag would end there.
    QWidget *target = form.ListView1->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropEvent);
    return dropEvent.isAccepted();
}
} // namespace

class TestForm1FileList : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // A single-file answer is kept exactly as returned, double slash included. A multiple
    // selection is the folder followed by NUL-separated names, each joined to the folder in the
    // dialog's order. In the root folder, "/" + "x.odt" becomes "/x.odt" with no doubled
    // separator. An empty answer means cancelled and adds nothing.
    void addFilesByDialog_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("cancelled") << QString() << QStringList();
        QTest::newRow("one file as returned") << NativePath(u"/home/ann//a.odt"_s) << QStringList{NativePath(u"/home/ann//a.odt"_s)};
        QTest::newRow("three files in the dialog's order")
            << NativePath(u"/home/ann\0c.odt\0a.odt\0b.odt"_s)
            << QStringList{NativePath(u"/home/ann/c.odt"_s), NativePath(u"/home/ann/a.odt"_s), NativePath(u"/home/ann/b.odt"_s)};
        QTest::newRow("two files in the root folder") << NativePath(u"/\0x.odt\0y.odt"_s) << QStringList{NativePath(u"/x.odt"_s), NativePath(u"/y.odt"_s)};
    }
    void addFilesByDialog()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, added);
        TestServices test;
        test.fileDialogs->answers.enqueue(answer);
        Form1 form(test.take());
        form.PushButton1->click();
        QCOMPARE(files(form), added);
        QCOMPARE(test.fileDialogs->shown.size(), 1);
        QCOMPARE(test.fileDialogs->shown[0].title, u"Add File(s) - Use Ctrl & Shift to select multiple files"_s);
        // The filter is pipe-separated pairs of a description and its patterns.
        QCOMPARE(test.fileDialogs->shown[0].filterOrStart,
                 u"Open Office Writer Documents (*.odt)|*.odt|"_s
                 u"OpenOffice.org 1.x Writer Documents (*.sxw;*.stw)|*.sxw;*.stw|"_s
                 u"Word Documents (*.docx;*.docm;*.dotx;*.dotm;*.doc;*.dot)|*.docx;*.docm;*.dotx;*.dotm;*.doc;*.dot|"
                 u"Rich Text Format (*.rtf)|*.rtf"_s);
        QVERIFY(test.prompts->shown.isEmpty());
    }

    // No duplicate check: the same path chosen twice gives two entries.
    void sameFileTwiceGivesTwoEntries()
    {
        TestServices test;
        test.fileDialogs->answers << NativePath(u"/a.odt"_s) << NativePath(u"/a.odt"_s);
        Form1 form(test.take());
        form.PushButton1->click();
        form.PushButton1->click();
        QCOMPARE(files(form), (QStringList{NativePath(u"/a.odt"_s), NativePath(u"/a.odt"_s)}));
    }

    void tooManyFiles()
    {
        TestServices test;
        // The answer is a folder followed by 4000 NUL-separated names.
        test.fileDialogs->answers.enqueue(u"/folder"_s + QString(u"\0name.odt"_s).repeated(4000));
        Form1 form(test.take());
        form.PushButton1->click();
        // The whole selection is refused, not trimmed to fit, and one "Quillery" message with no
        // icon is shown.
        QVERIFY(files(form).isEmpty());
        QCOMPARE(test.prompts->shown.size(), 1);
        QCOMPARE(test.prompts->shown[0].text,
                 u"You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button."_s);
        QCOMPARE(test.prompts->shown[0].caption, u"Quillery"_s);
        QCOMPARE(test.prompts->shown[0].icon, Prompts::Icon::None);
    }

    // The chosen folder is remembered at once; the next window opens the browser there.
    void addFolderRemembersTheFolder()
    {
        QTemporaryDir docs;
        TouchFile(docs.path() + u"/sub/b.odt");
        TouchFile(docs.path() + u"/a.odt");
        TouchFile(docs.path() + u"/c.txt");
        TestServices test;
        const QString settingsFolder = test.settingsFolder;
        // The folder search goes into subfolders (sub/b.odt) and takes only .odt names by default
        // (c.txt is left out), listing a.odt before sub/b.odt.
        test.fileDialogs->answers.enqueue(NativePath(docs.path()));
        {
            Form1 form(test.take());
            form.PushButton4->click();
            QCOMPARE(files(form), (QStringList{NativePath(docs.path() + u"/a.odt"), NativePath(docs.path() + u"/sub/b.odt")}));
            QCOMPARE(test.fileDialogs->shown[0].title, u"Please select folder:"_s);
            QCOMPARE(test.fileDialogs->shown[0].filterOrStart, QString());
            QCOMPARE(form.pointerMode(), int(PointerArrow));
        }
        TestServices restarted;
        Services services = restarted.take();
        // Pointing the new settings store at the first form's folder stands for a restart; the
        // folder must already be saved there, or the second dialog would not start in it.
        services.settings = std::make_unique<SettingsStore>(settingsFolder);
        Form1 form(std::move(services));
        form.PushButton4->click(); // cancelled
        QCOMPARE(restarted.fileDialogs->shown[0].filterOrStart, NativePath(docs.path()));
        // The remembered folder is also readable directly from the settings store.
        QCOMPARE(Settings::Read(SettingsStore(settingsFolder), Settings::LastFolder), NativePath(docs.path()));
        QVERIFY(files(form).isEmpty());
    }

    // The folder command looks for the names the settings list, "*.odt" when they list none.
    void addFolderTakesTheSettingsPatterns_data()
    {
        // The setting is split on semicolons and each pattern is trimmed; empty entries are
        // ignored, so " ; ;" falls back to *.odt. Matching ignores case: *.docx takes c.DOCX, and
        // d.txt is never matched.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("not set") << QString() << QStringList{u"a.odt"_s};
        QTest::newRow("only separators") << u" ; ;"_s << QStringList{u"a.odt"_s};
        QTest::newRow("Word documents too") << u"*.odt; *.doc;*.docx"_s
                                            << QStringList{u"a.odt"_s, u"b.doc"_s, u"c.DOCX"_s};
    }
    void addFolderTakesTheSettingsPatterns()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, added);
        QTemporaryDir docs;
        for (const char *name : {"a.odt", "b.doc", "c.DOCX", "d.txt"})
            TouchFile(docs.path() + u'/' + QString::fromUtf8(name));
        TestServices test;
        // Only the null string skips writing, so the "not set" row leaves the setting absent
        // rather than empty.
        if (!setting.isNull()) {
            SettingsStore store(test.settingsFolder);
            Settings::Write(store, Settings::FolderPatterns, setting);
        }
        test.fileDialogs->answers.enqueue(NativePath(docs.path()));
        Form1 form(test.take());
        form.PushButton4->click();
        QStringList expected;
        for (const QString &name : std::as_const(added))
            expected.append(NativePath(docs.path() + u'/' + name));
        QCOMPARE(files(form), expected);
    }

    void removalByKeyAndDoubleClick()
    {
        TestServices test;
        test.fileDialogs->answers.enqueue(NativePath(u"/d\0a.odt\0b.odt\0c.odt"_s));
        Form1 form(test.take());
        // Form_Load runs before the test uses key and double-click handling on the list.
        form.Form_Load();
        form.PushButton1->click();
        QCoreApplication::processEvents();
        form.ListView1->selectPosition(2);
        // While the pointer is busy, neither the Delete key nor a double-click removes anything.
        form.setPointerMode(PointerBusy);
        QTest::keyClick(form.ListView1, Qt::Key_Delete);
        form.ListView1_DblClick();
        QCOMPARE(files(form).size(), 3);
        form.setPointerMode(PointerArrow);
        // Backspace is not a removal key; Delete then removes the selected position 2, b.odt.
        QTest::keyClick(form.ListView1, Qt::Key_Backspace);
        QCOMPARE(files(form).size(), 3);
        QTest::keyClick(form.ListView1, Qt::Key_Delete);
        QCOMPARE(files(form), (QStringList{NativePath(u"/d/a.odt"_s), NativePath(u"/d/c.odt"_s)}));
        form.ListView1->selectPosition(1);
        form.ListView1_DblClick();
        QCOMPARE(files(form), QStringList{NativePath(u"/d/c.odt"_s)});

        // PushButton16 empties the whole list, but not while the pointer is busy.
        form.setPointerMode(PointerBusy);
        form.PushButton16->click();
        QCOMPARE(files(form).size(), 1);
        form.setPointerMode(PointerArrow);
        form.PushButton16->click();
        QVERIFY(files(form).isEmpty());
        // Called directly on the empty list; it must neither fail nor show a prompt.
        form.ListView1_KeyDown(46); // nothing to remove
        QVERIFY(test.prompts->shown.isEmpty());
    }

    void filenameFilters()
    {
        TestServices test;
        test.fileDialogs->answers.enqueue(NativePath(u"/d\0Report.odt\0letter.odt\0notes.txt"_s));
        // Inputs are answered in order: empty, then "REPORT", then ".odt".
        test.prompts->inputAnswers << QString() << u"REPORT"_s << u".odt"_s;
        Form1 form(test.take());
        form.PushButton1->click();
        form.PushButton14->click(); // empty answer: nothing happens
        QCOMPARE(files(form).size(), 3);
        // Matching ignores case, so "REPORT" removes Report.odt. PushButton15 then removes entries
        // that do not contain ".odt", taking notes.txt.
        form.PushButton14->click();
        QCOMPARE(files(form), (QStringList{NativePath(u"/d/letter.odt"_s), NativePath(u"/d/notes.txt"_s)}));
        form.PushButton15->click();
        QCOMPARE(files(form), QStringList{NativePath(u"/d/letter.odt"_s)});
        QCOMPARE(test.prompts->inputsAsked,
                 (QStringList{u"Remove entries containing: "_s, u"Remove entries containing: "_s,
                              u"Remove entries not containing: "_s}));
        QCOMPARE(form.pointerMode(), int(PointerArrow));
    }

    void dragAndDropFromAFileManager()
    {
        QTemporaryDir dir;
        TouchFile(dir.path() + u"/folder/x.odt");
        TouchFile(dir.path() + u"/folder/~lock.odt");
        TouchFile(dir.path() + u"/folder/sub/y.png");
        TouchFile(dir.path() + u"/picture.png");
        TouchFile(dir.path() + u"/z.odt");
        TestServices test;
        Form1 form(test.take());
        // Dropped files are added whatever their extension (picture.png stays). A dropped folder
        // is searched into subfolders, taking sub/y.png but leaving out ~lock.odt. The nonexistent
        // gone.odt is skipped, while z.odt and the folder's files keep the drop order.
        QVERIFY(drop(form, {QUrl::fromLocalFile(dir.path() + u"/z.odt"), QUrl::fromLocalFile(dir.path() + u"/folder"),
                            QUrl::fromLocalFile(dir.path() + u"/gone.odt"),
                            QUrl::fromLocalFile(dir.path() + u"/picture.png")}));
        QCOMPARE(files(form), (QStringList{NativePath(dir.path() + u"/z.odt"), NativePath(dir.path() + u"/folder/x.odt"),
                                           NativePath(dir.path() + u"/folder/sub/y.png"), NativePath(dir.path() + u"/picture.png")}));
        // A text-only drag and a non-file URL are both refused at the enter event, leaving the
        // four entries.
        QVERIFY(!drop(form, {}, u"just text"_s));
        QVERIFY(!drop(form, {QUrl(u"https://example.org/a.odt"_s)}));
        QCOMPARE(files(form).size(), 4);
    }

    void draggingAnEntryDownTheList()
    {
        TestServices test;
        test.fileDialogs->answers.enqueue(NativePath(u"/d\0a.odt\0b.odt\0c.odt"_s));
        Form1 form(test.take());
        form.Form_Load();
        // The form must be shown and exposed so visualRect gives real row geometry for the mouse
        // events.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.PushButton1->click();
        QCoreApplication::processEvents();
        QWidget *viewport = form.ListView1->viewport();
        const QRect first = form.ListView1->visualRect(form.ListView1->rows().index(0, 0));
        const QRect second = form.ListView1->visualRect(form.ListView1->rows().index(1, 0));
        // A press on the first row starts a drag of item 1, counted from 1.
        QTest::mousePress(viewport, Qt::LeftButton, {}, first.center());
        QVERIFY(form.dragState().active());
        QCOMPARE(form.dragState().dragItem(), 1);
        QMouseEvent move(QEvent::MouseMove, second.center(), viewport->mapToGlobal(second.center()), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        // Moving onto the second row swaps a.odt and b.odt, and the selection follows the dragged
        // entry to position 2.
        QCoreApplication::sendEvent(viewport, &move);
        QCOMPARE(files(form), (QStringList{NativePath(u"/d/b.odt"_s), NativePath(u"/d/a.odt"_s), NativePath(u"/d/c.odt"_s)}));
        QCOMPARE(form.ListView1->selectedPosition(), 2);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, second.center());
        QVERIFY(!form.dragState().active());
    }

    void samplesRecordedAtStartUpAndLoaded()
    {
        TestServices test;
        TouchFile(test.programFolder + u"/Samples/one.odt");
        TouchFile(test.programFolder + u"/Samples/two.odt");
        Form1 form(test.take());
        form.Form_Load();
        // Two clicks still list each sample only once, and two prompts are shown in all.
        form.PushButton19->click();
        form.PushButton19->click();
        QCOMPARE(files(form),
                 (QStringList{NativePath(test.programFolder + u"/Samples/one.odt"), NativePath(test.programFolder + u"/Samples/two.odt")}));
        QCOMPARE(test.prompts->shown.size(), 2);
    }
};

QTEST_MAIN(TestForm1FileList)
#include "tst_form1_filelist.moc"
