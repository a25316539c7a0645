/*
 * Tests the main window Form1 builds from test services. It covers each control's kind, caption,
 * place in twips, font and focus order; what Form_Load sets up with and without a hand cursor file
 * and a skin in the program folder; how a failing start-up step or a missing text source is
 * reported; and which pointer mode hovering chooses. The test services record shown boxes, opened
 * addresses and end requests instead of acting on them, so each test reads them back after the
 * call.
 */
#include "app/Form1.h"
#include "app/Globals.h"
#include "platform/ReportList.h"
#include "support/TestDoubles.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Sends a mouse move at (2, 2) straight to the widget, with no real pointer involved, so the
// form's hover handling runs before sendEvent returns.
void hover(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

int pixels(int twips)
{
    // Rounds to the nearest pixel at 15 twips each: 120 gives (120 + 7) / 15 = 8, 405 gives 27 and
    // 1575 gives 105.
    return (twips + 7) / 15;
}
} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    // Each test's form lives in its own scope, so no top-level window may outlive the test.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // Every control of the main window: name, kind, caption, place and size (twips), tab order.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<int>("tabIndex");
        // Rows give each control's place in twips as designed; controls() compares them after
        // rounding each value to pixels.
        const auto row = [](const char *name, const char *kind, const QString &caption, int left, int top, int width,
                            int height, int tab) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << caption
                                << QRect(left, top, width, height) << tab;
        };
        row("ListView1", "ReportList", {}, 120, 120, 7800, 1575, 26);
        row("PushButton1", "QPushButton", u"Add Writer File(s)"_s, 120, 1790, 3840, 405, 20);
        row("PushButton4", "QPushButton", u"Add All Writer File(s) In Folder"_s, 4080, 1790, 3840, 405, 21);
        row("PushButton16", "QPushButton", u"Clear List"_s, 120, 2300, 3840, 405, 22);
        row("PushButton19", "QPushButton", u"Load Sample/Example Files"_s, 4080, 2300, 3840, 405, 25);
        row("PushButton14", "QPushButton", u"Remove Filenames Containing X"_s, 120, 2810, 3840, 405, 23);
        row("PushButton15", "QPushButton", u"Remove Filenames Not Cont. X"_s, 4080, 2810, 3840, 405, 24);
        row("PushButton7", "QPushButton", u"Extract All Lines"_s, 120, 3320, 7800, 405, 5);
        row("PushButton5", "QPushButton", u"Extract All Lines Containing This Text:"_s, 120, 3830, 4575, 405, 6);
        row("Text1", "QLineEdit", {}, 4800, 3830, 3120, 400, 8);
        row("PushButton8", "QPushButton", u"Extract All Lines Not Contain. This Text:"_s, 120, 4340, 4575, 405, 7);
        row("Text2", "QLineEdit", {}, 4800, 4340, 3120, 400, 9);
        row("PushButton11", "QPushButton", u"Help >"_s, 120, 4850, 975, 405, 11);
        row("PushButton12", "QPushButton", u"Extract Lines By Number:"_s, 1200, 4850, 3495, 405, 12);
        row("Text5", "QLineEdit", {}, 4800, 4850, 3120, 400, 13);
        row("PushButton2", "QPushButton", u"Help >"_s, 120, 5360, 975, 405, 10);
        row("PushButton3", "QPushButton", u"Extract Between X and Y (Repeatedly)"_s, 1200, 5360, 6720, 405, 14);
        row("PushButton18", "QPushButton", u"Help >"_s, 120, 5870, 975, 405, 19);
        row("PushButton17", "QPushButton", u"Extract Lines Containing These Text Sets"_s, 1200, 5870, 6720, 405, 18);
        row("Frame2", "QGroupBox", u"Results Option"_s, 8040, 30, 7800, 700, 15);
        // The check boxes sit inside Frame2, so their places are relative to the frame, which
        // controls() confirms through their parent.
        row("Check14", "QCheckBox", u"Show source filename next to extracted text"_s, 240, 315, 4335, 255, 17);
        row("Check1", "QCheckBox", u"Keep duplicate results"_s, 5160, 300, 2415, 255, 16);
        row("ListView2", "ReportList", {}, 8040, 840, 7800, 4425, 0);
        row("PushButton6", "QPushButton", u"Save Results As Text File"_s, 8040, 5360, 3840, 405, 1);
        row("PushButton10", "QPushButton", u"Save As Comma Delimited"_s, 12000, 5360, 3840, 405, 2);
        row("PushButton13", "QPushButton", u"Copy Results To Clipboard"_s, 8040, 5870, 3840, 405, 4);
        row("PushButton9", "QPushButton", u"Clear Results"_s, 12000, 5870, 3840, 405, 3);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        QFETCH(int, tabIndex);
        TestServices test;
        Form1 form(test.take());
        // Controls are found by object name, so each must keep its designed name.
        auto *control = form.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        // Left, top, width and height are each rounded on their own, so a control's right edge
        // comes from its rounded width, not its rounded twips right edge.
        QCOMPARE(control->geometry(),
                 QRect(pixels(twips.left()), pixels(twips.top()), pixels(twips.width()), pixels(twips.height())));
        // Push buttons and check boxes are both QAbstractButton, so both have their caption
        // checked through text(); the frame is checked through its title.
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), caption);
        if (auto *frame = qobject_cast<QGroupBox *>(control))
            QCOMPARE(frame->title(), caption);
        if (name.startsWith(u"Check"_s))
            QCOMPARE(control->parentWidget()->objectName(), u"Frame2"_s);
        // Every push button uses bold 11.25-point Arial, larger than the form's bold 9-point Arial
        // checked below.
        if (name.startsWith(u"PushButton"_s)) {
            QCOMPARE(control->font().family(), u"Arial"_s);
            QCOMPARE(control->font().pointSizeF(), 11.25);
            QCOMPARE(control->font().weight(), QFont::Bold);
        }
        Q_UNUSED(tabIndex);
    }

    // The expected focus order is the controls sorted by the tab index column of controls_data,
    // from ListView2 at 0 to ListView1 at 26.
    void windowSizeFontAndTabOrder()
    {
        TestServices test;
        Form1 form(test.take());
        QCOMPARE(form.size(), QSize(1064, 426));
        QCOMPARE(form.font().family(), u"Arial"_s);
        QCOMPARE(form.font().pointSizeF(), 9.0);
        QCOMPARE(form.font().weight(), QFont::Bold);

        // Following the focus chain from the results list visits the controls in tab order.
        const QStringList expected{u"ListView2"_s,    u"PushButton6"_s,  u"PushButton10"_s, u"PushButton9"_s,
                                   u"PushButton13"_s, u"PushButton7"_s,  u"PushButton5"_s,  u"PushButton8"_s,
                                   u"Text1"_s,        u"Text2"_s,        u"PushButton2"_s,  u"PushButton11"_s,
                                   u"PushButton12"_s, u"Text5"_s,        u"PushButton3"_s,  u"Check1"_s,
                                   u"Check14"_s,      u"PushButton17"_s, u"PushButton18"_s, u"PushButton1"_s,
                                   u"PushButton4"_s,  u"PushButton16"_s, u"PushButton14"_s, u"PushButton15"_s,
                                   u"PushButton19"_s, u"ListView1"_s};
        QStringList visited;
        QWidget *widget = form.ListView2;
        // The focus chain is circular, so the walk stops on coming back to ListView2.
        do {
            // The chain also holds widgets not named in the list and may pass a control more than
            // once; only the first visit of each named control counts.
            if (expected.contains(widget->objectName()) && !visited.contains(widget->objectName()))
                visited << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != form.ListView2);
        QCOMPARE(visited, expected);
    }

    void listsTheirToolTipsAndFirstColumns()
    {
        TestServices test;
        Form1 form(test.take());
        form.Form_Load();
        QCOMPARE(form.ListView1->toolTip(),
                 u"Drag and drop files here. Double-click item to remove it. Move | line to right and out of window "
                 "to reveal full names."_s);
        QCOMPARE(form.ListView2->toolTip(),
                 u"Double-click item to remove it. Move | line to right and out of window to reveal full names."_s);
        // Column captions are counted from 1 as the list model counts them, and the leading space
        // is part of the expected caption.
        QCOMPARE(form.ListView1->rows().columnCaption(1), u" Writer File(s)"_s);
        QCOMPARE(form.ListView2->rows().columnCaption(1), u"Results"_s);
        // The view counts columns from 0, so this is the same first column, its width in pixels.
        QCOMPARE(form.ListView1->columnWidth(0), 467);
        QCOMPARE(form.ListView2->columnWidth(0), 467);
        QCOMPARE(form.windowTitle(), u"Quillery"_s);
        QVERIFY(!form.windowIcon().isNull());
        QVERIFY(test.prompts->shown.isEmpty());
        // A clean start-up shows no box, requests no end and leaves the closing flag unset.
        QCOMPARE(test.endRequests, 0);
        QVERIFY(!Globals::AppClosing);
    }

    void startUpWithoutCursorOrSkin()
    {
        TestServices test;
        Form1 form(test.take());
        form.Form_Load();
        // With no cursor file or skin in the program folder, start-up sets no style sheet and no
        // filled background.
        QVERIFY(!form.hasHandCursor());
        QVERIFY(form.styleSheet().isEmpty());
        QVERIFY(!form.autoFillBackground());
        hover(form.PushButton7);
        QCOMPARE(form.pointerMode(), int(PointerHand));
        // Hovering a button still switches to hand mode, but the shape stays the arrow because no
        // hand cursor was loaded.
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
    }

    void startUpWithCursorAndSkin()
    {
        TestServices test;
        // Start-up looks in the program folder for the hand cursor and for a skin at x/o.cjs, so
        // both are placed there before the form is built.
        QVERIFY(QFile::copy(QStringLiteral(QUILLERY_RUNTIME_DIR "/HAND-M.CUR"), test.programFolder + u"/HAND-M.CUR"));
        QVERIFY(QDir(test.programFolder).mkpath(u"x"_s));
        QFile skin(test.programFolder + u"/x/o.cjs");
        QVERIFY(skin.open(QIODevice::WriteOnly));
        skin.write("QPushButton { color: rgb(10, 20, 30); }");
        skin.close();
        Form1 form(test.take());
        form.Form_Load();
        QVERIFY(test.prompts->shown.isEmpty());
        QVERIFY(form.hasHandCursor());
        QCOMPARE(form.styleSheet(), u"QPushButton { color: rgb(10, 20, 30); }"_s);
        QVERIFY(form.autoFillBackground());
        // With the skin loaded, the window background takes the button face colour.
        QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
        hover(form.PushButton1);
        // Hovering a button now shows the loaded cursor as a bitmap shape.
        QCOMPARE(form.cursor().shape(), Qt::BitmapCursor);
    }

    // A cursor file that is no picture fails its step; start-up reports it and goes on.
    void failingStepShowsTheBoxAndStartUpGoesOn()
    {
        TestServices test;
        QFile cursor(test.programFolder + u"/HAND-M.CUR");
        QVERIFY(cursor.open(QIODevice::WriteOnly));
        // Content that is not an image makes loading the cursor fail.
        cursor.write("not a picture");
        cursor.close();
        Form1 form(test.take());
        form.Form_Load();
        QCOMPARE(test.prompts->shown.size(), 1);
        QCOMPARE(test.prompts->shown[0].caption, u"Application Error"_s);
        // Only the location line of the box is checked; the description comes from the failed
        // load.
        QVERIFY(test.prompts->shown[0].text.contains(u"\r\nin Fernwick2021/08/31.Form1.Form_Load at line 104\r\r"_s));
        // A caption that start-up sets is still in place, showing start-up went on past the failed
        // step.
        QCOMPARE(form.ListView2->rows().columnCaption(1), u"Results"_s);
    }

    void homePageVisit_data()
    {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QString>("homePage");
        QTest::addColumn<QStringList>("opened");
        // The home page is opened only when drawn is 7 and an address is configured; 8, or 7
        // without an address, opens nothing.
        QTest::newRow("7 with an address")
            << 7 << u"https://quillery.example/"_s << QStringList{u"https://quillery.example/"_s};
        QTest::newRow("7 without an address") << 7 << QString() << QStringList();
        QTest::newRow("8 with an address") << 8 << u"https://quillery.example/"_s << QStringList();
    }
    void homePageVisit()
    {
        QFETCH(int, drawn);
        QFETCH(QString, homePage);
        QFETCH(QStringList, opened);
        TestServices test;
        test.drawn = drawn;
        Services services = test.take();
        services.homePage = homePage;
        Form1 form(std::move(services));
        form.Form_Load();
        QCOMPARE(test.shell->opened, opened);
    }

    void missingTextSourceEndsStartUp()
    {
        TestServices test;
        test.textSource = std::make_unique<MissingTextSource>();
        // The queued Yes answers the one box that a missing text source brings up.
        test.prompts->answers.enqueue(Prompts::Answer::Yes);
        Form1 form(test.take());
        form.Form_Load();
        QCOMPARE(test.prompts->shown.size(), 1);
        QVERIFY(test.prompts->shown[0].text.startsWith(u"Error 214878392\r\n\r\nOpenOffice is required"_s));
        // After that answer one address is opened, the program's end is requested once and the
        // window stays hidden.
        QCOMPARE(test.shell->opened.size(), 1);
        QCOMPARE(test.endRequests, 1);
        QVERIFY(!form.isVisible());
    }

    void hoverRules()
    {
        TestServices test;
        Form1 form(test.take());
        form.Form_Load();
        hover(form.PushButton12);
        QCOMPARE(form.pointerMode(), int(PointerHand));
        // Hovering the form's background, the results list, its viewport, the text boxes or the
        // frame must return the pointer to arrow mode; hand mode is set before each one so the
        // change shows.
        for (QWidget *background : {static_cast<QWidget *>(&form), static_cast<QWidget *>(form.ListView2),
                                    form.ListView2->viewport(), static_cast<QWidget *>(form.Text1),
                                    static_cast<QWidget *>(form.Text2), static_cast<QWidget *>(form.Frame2)}) {
            form.setPointerMode(PointerHand);
            hover(background);
            QCOMPARE(form.pointerMode(), int(PointerArrow));
        }
        {
            // While the BusyPointer lives, the wait cursor shows and hovering buttons or lists
            // leaves the mode busy; its destruction at the end of the block restores arrow mode.
            BusyPointer busy(form);
            QCOMPARE(form.cursor().shape(), Qt::WaitCursor);
            hover(form.PushButton1);
            QCOMPARE(form.pointerMode(), int(PointerBusy));
            hover(form.ListView2);
            QCOMPARE(form.pointerMode(), int(PointerBusy));
        }
        QCOMPARE(form.pointerMode(), int(PointerArrow));
    }

    void paintButtonFaceColoursTheWindowAndItsBoxes()
    {
        TestServices test;
        Form1 form(test.take());
        // PaintButtonFace gives the window the button colour and fills the check box's and frame's
        // backgrounds so they show it, while push buttons keep their own.
        PaintButtonFace(&form);
        const QColor face = form.palette().color(QPalette::Button);
        QCOMPARE(form.palette().color(QPalette::Window), face);
        QVERIFY(form.Check14->autoFillBackground());
        QVERIFY(form.Frame2->autoFillBackground());
        QVERIFY(!form.PushButton1->autoFillBackground());
    }

    void fileExists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::newRow("file") << QStringLiteral(QUILLERY_RUNTIME_DIR "/HAND-M.CUR") << true;
        QTest::newRow("folder") << QStringLiteral(QUILLERY_RUNTIME_DIR) << true;
        QTest::newRow("missing") << QStringLiteral(QUILLERY_RUNTIME_DIR "/nothing here") << false;
        // An empty path counts as not existing, the same as a missing one.
        QTest::newRow("empty") << QString() << false;
    }
    void fileExists()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QCOMPARE(Globals::FileExists(path), exists);
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
