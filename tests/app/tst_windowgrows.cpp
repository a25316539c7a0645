#include "app/Form1.h"
#include "app/WindowLook.h"
#include "platform/ReportItemDelegate.h"
#include "platform/ReportList.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {
const QSize defaultSize(1064, 426);

struct Window
{
    TestServices test;
    std::unique_ptr<Form1> form;

    Window()
    {
        form = std::make_unique<Form1>(test.take());
        form->Form_Load();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the window did not show");
    }
    QRect placeOf(const char *name) const { return form->findChild<QWidget *>(QString::fromLatin1(name))->geometry(); }
};

// Shows the tool tip a pointer resting on the middle of a cell would show, and returns its text.
QString toolTipOver(ReportList &list, int row, int column)
{
    const QPoint point = list.visualRect(list.model()->index(row, column)).center();
    QHelpEvent help(QEvent::ToolTip, point, list.viewport()->mapToGlobal(point));
    QApplication::sendEvent(list.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
} // namespace

class TestWindowGrows : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QToolTip::isVisible()); }

    // Enlarged, the extra width goes half to each list and the extra height to both; buttons,
    // boxes and the options frame keep their sizes and move with their list. Back at the
    // default size every control is where it was; smaller is not possible.
    void growsAroundItsLists()
    {
        Window window;
        QCOMPARE(window.form->size(), defaultSize);
        QCOMPARE(window.form->minimumSize(), defaultSize);
        QMap<QString, QRect> atDefault;
        for (QWidget *control : window.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            atDefault.insert(control->objectName(), control->geometry());

        window.form->resize(1600, 900);
        QCOMPARE(window.form->size(), QSize(1600, 900));
        // 536 more pixels across, 268 to each list; 474 more down.
        QCOMPARE(window.placeOf("ListView1"), QRect(8, 8, 520 + 268, 105 + 474));
        QCOMPARE(window.placeOf("ListView2"), QRect(536 + 268, 56, 520 + 268, 295 + 474));
        QCOMPARE(window.placeOf("Frame2"), atDefault[u"Frame2"_s].translated(268, 0));
        // The lists' last columns take their list's extra width.
        QCOMPARE(window.form->ListView1->columnWidth(0), 467 + 268);
        QCOMPARE(window.form->ListView2->columnWidth(0), 467 + 268);
        for (const char *name : {"PushButton1", "PushButton4", "PushButton7", "Text1", "PushButton17"})
            QCOMPARE(window.placeOf(name), atDefault[QString::fromLatin1(name)].translated(0, 474));
        for (const char *name : {"PushButton6", "PushButton10", "PushButton13", "PushButton9"})
            QCOMPARE(window.placeOf(name), atDefault[QString::fromLatin1(name)].translated(268, 474));
        // Each list still ends above the controls that belong below it.
        QCOMPARE(window.placeOf("PushButton1").top() - window.placeOf("ListView1").bottom(),
                 atDefault[u"PushButton1"_s].top() - atDefault[u"ListView1"_s].bottom());
        QCOMPARE(window.placeOf("PushButton6").top() - window.placeOf("ListView2").bottom(),
                 atDefault[u"PushButton6"_s].top() - atDefault[u"ListView2"_s].bottom());

        window.form->resize(800, 300);
        QCOMPARE(window.form->size(), defaultSize);
        QCOMPARE(window.form->ListView2->columnWidth(0), 467);
        for (QWidget *control : window.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QCOMPARE(control->geometry(), atDefault[control->objectName()]);
    }

    // A results cell whose text does not fit shows it whole as its tool tip; a cell that fits
    // leaves the list's own. Paths lose their middle, results their end; columns are widened
    // by dragging.
    void cutCellsShowTheirText()
    {
        Window window;
        ReportList &results = *window.form->ListView2;
        results.clearColumns();
        results.addColumn(u"Source Filename"_s, 3000);
        results.addColumn(u"Extraction Results"_s, 4400);
        const QString path = u"/home/someone/documents/archive/2026/letters/to the council/"_s
                             u"about the boundary wall.odt"_s;
        const QString piece = u"I agree that the work should start in April, once the ground has dried out, and "_s
                              u"not before."_s;
        results.append(path, {u"short"_s});
        results.append(u"a.odt"_s, {piece});
        results.rows().announcePendingRows();
        QCOMPARE(toolTipOver(results, 0, 0), path);
        QCOMPARE(toolTipOver(results, 1, 1), piece);
        QToolTip::hideText();
        QCOMPARE(toolTipOver(results, 1, 0), results.toolTip());
        QToolTip::hideText();

        const auto *delegate = qobject_cast<ReportItemDelegate *>(results.itemDelegate());
        QVERIFY(delegate);
        QCOMPARE(delegate->elideMode(results.model()->index(0, 0)), Qt::ElideMiddle);
        QCOMPARE(delegate->elideMode(results.model()->index(0, 1)), Qt::ElideRight);
        QCOMPARE(results.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(results.horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    }

    // Every caption fits its control, at the scale this test runs with (it also runs at twice
    // the scale).
    void captionsFit()
    {
        // The offscreen platform of the Windows build looks for fonts only in Qt's own folder.
        if (QFontInfo(WindowFont()).family().isEmpty())
            QSKIP("This platform knows no fonts, so no caption can be measured");
        Window window;
        for (QAbstractButton *button : window.form->findChildren<QAbstractButton *>()) {
            if (!button->isVisible())
                continue;
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            const int room = qobject_cast<QCheckBox *>(button)
                                 ? button->width() - button->style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                                       button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)
                                 : button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            QVERIFY2(needed <= room, qPrintable(button->objectName() + u": "_s + QString::number(needed) + u" > "_s +
                                                QString::number(room)));
        }
    }
};

QTEST_MAIN(TestWindowGrows)
#include "tst_windowgrows.moc"
