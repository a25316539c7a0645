/*
 * Drives DragReorder through itemClick, mouseDown, mouseMove and mouseUp against a
 * ReportListModel. It checks the list's order and the select and scrollTo values each move
 * returns. Items are numbered from 1, and 0 in select or scrollTo means nothing to do.
 */
#include "filelist/DragReorder.h"
#include "platform/ReportListModel.h"
#include "support/TestHelpers.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
void fill(ReportListModel &list, const QStringList &entries)
{
    for (const QString &entry : entries)
        list.append(entry);
}

// 330 lies in the band from 305 to 364 where scrollRule expects no scrolling, so the moves in the
// other tests never scroll.
constexpr int middleOfScreen = 330;
} // namespace

class TestDragReorder : public QObject
{
    Q_OBJECT

private slots:
    void draggingDownSwapsOneStepAtATime()
    {
        ReportListModel list;
        fill(list, {u"1"_s, u"2"_s, u"3"_s, u"4"_s});
        DragReorder drag;
        drag.itemClick(list, 1);
        drag.mouseDown();
        QCOMPARE(drag.mouseMove(list, 1, middleOfScreen).select, 0); // still over itself
        // Moving onto item 2 swaps it with the dragged item and selects the dragged item's new
        // place.
        QCOMPARE(drag.mouseMove(list, 2, middleOfScreen).select, 2);
        QCOMPARE(ColumnValues(list), (QStringList{u"2"_s, u"1"_s, u"3"_s, u"4"_s}));
        drag.mouseMove(list, 3, middleOfScreen);
        drag.mouseMove(list, 4, middleOfScreen);
        QCOMPARE(ColumnValues(list), (QStringList{u"2"_s, u"3"_s, u"4"_s, u"1"_s}));
        // dragItem follows the dragged item to wherever the swaps took it.
        QCOMPARE(drag.dragItem(), 4);
        drag.mouseUp();
        // After mouseUp, a move reorders nothing.
        drag.mouseMove(list, 1, middleOfScreen);
        QCOMPARE(ColumnValues(list), (QStringList{u"2"_s, u"3"_s, u"4"_s, u"1"_s}));
    }

    void sameTextIsNotSwapped()
    {
        ReportListModel list;
        fill(list, {u"a"_s, u"a"_s, u"b"_s});
        DragReorder drag;
        drag.itemClick(list, 1);
        drag.mouseDown();
        // Items with the same text are not swapped, and nothing is selected.
        QCOMPARE(drag.mouseMove(list, 2, middleOfScreen).select, 0);
        QCOMPARE(ColumnValues(list), (QStringList{u"a"_s, u"a"_s, u"b"_s}));
    }

    void removedDragItemSwapsNothing()
    {
        ReportListModel list;
        fill(list, {u"a"_s, u"b"_s, u"c"_s});
        DragReorder drag;
        drag.itemClick(list, 3);
        drag.mouseDown();
        // Removing the dragged item leaves the move nothing to swap.
        list.removeAt(3);
        QCOMPARE(drag.mouseMove(list, 1, middleOfScreen).select, 0);
        QCOMPARE(ColumnValues(list), (QStringList{u"a"_s, u"b"_s}));
    }

    void scrollRule_data()
    {
        QTest::addColumn<int>("hovered");
        QTest::addColumn<int>("screenY");
        QTest::addColumn<int>("scrollTo");
        QTest::newRow("high over the first: nothing before it") << 1 << 200 << 0;
        QTest::newRow("high over the fifth: the fourth") << 5 << 200 << 4;
        // Up to 304 a move scrolls to the item above the hovered one, from 365 on it scrolls to
        // the item below, and in between it does not scroll.
        QTest::newRow("304 still scrolls up") << 5 << 304 << 4;
        QTest::newRow("305 to 364 nothing") << 5 << 305 << 0;
        QTest::newRow("364 nothing") << 5 << 364 << 0;
        QTest::newRow("365 scrolls down") << 5 << 365 << 6;
        QTest::newRow("low over the last: nothing after it") << 8 << 600 << 0;
    }
    void scrollRule()
    {
        QFETCH(int, hovered);
        QFETCH(int, screenY);
        QFETCH(int, scrollTo);
        ReportListModel list;
        fill(list, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s});
        DragReorder drag;
        // Clicks an item other than the hovered one, so the dragged and hovered items differ.
        drag.itemClick(list, hovered == 1 ? 2 : 1);
        drag.mouseDown();
        QCOMPARE(drag.mouseMove(list, hovered, screenY).scrollTo, scrollTo);
    }
};

QTEST_GUILESS_MAIN(TestDragReorder)
#include "tst_dragreorder.moc"
