/*
 * Checks the two filters, RemoveEntriesContaining and RemoveEntriesNotContaining, which drop list
 * entries by whether their whole path contains a text. Each row fills a ReportListModel, runs one
 * filter and compares what is left, in order.
 */
#include "filelist/FilenameFilters.h"
#include "platform/ReportListModel.h"
#include "support/TestHelpers.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestFilenameFilters : public QObject
{
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("containing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("kept");
        const QStringList folders{u"/home/ann/Reports/q1.odt"_s, u"/home/ann/docs/letter.odt"_s};
        // Folder names count too: "Reports" in the path matches "REPORT", with case ignored.
        QTest::newRow("folder name matches, case ignored")
            << folders << true << u"REPORT"_s << QStringList{u"/home/ann/docs/letter.odt"_s};
        const QStringList mixed{u"/a/one.ODT"_s, u"/a/two.txt"_s, u"/a/odt/three.png"_s, u"/a/four.odt"_s};
        // Entries without ".odt" anywhere are dropped, even "/a/odt/three.png", whose "odt" has no
        // dot before it.
        QTest::newRow("not containing .odt")
            << mixed << false << u".odt"_s << QStringList{u"/a/one.ODT"_s, u"/a/four.odt"_s};
        const QStringList duplicated{u"/a/x.odt"_s, u"/b/y.odt"_s, u"/a/x.odt"_s};
        // Every copy of a matching entry goes, not only the first.
        QTest::newRow("duplicates all removed") << duplicated << true << u"x.odt"_s << QStringList{u"/b/y.odt"_s};
        // The asterisk is no wildcard, so no entry holds it and none is removed.
        QTest::newRow("asterisk is literal") << mixed << true << u"*"_s << mixed;
        QTest::newRow("question mark is literal") << mixed << false << u"?"_s << QStringList();
    }
    void filters()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, containing);
        QFETCH(QString, text);
        QFETCH(QStringList, kept);
        ReportListModel list;
        for (const QString &entry : entries)
            list.append(entry);
        if (containing)
            Main::RemoveEntriesContaining(list, text);
        else
            Main::RemoveEntriesNotContaining(list, text);
        QCOMPARE(ColumnValues(list), kept);
    }
};

QTEST_GUILESS_MAIN(TestFilenameFilters)
#include "tst_filenamefilters.moc"
