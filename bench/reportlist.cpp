// Appends a million rows to a shown report list and clears them, timing the list's own work
// (model and view, with the event loop that announces the rows), under the offscreen platform.
#include "platform/ReportList.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    for (const int columns : {1, 2}) {
        ReportList list;
        list.resize(520, 295);
        list.addColumn(QStringLiteral("Results"), 7000);
        if (columns == 2)
            list.addColumn(QStringLiteral("Text"), 7000);
        list.show();
        QApplication::processEvents();

        const QString path = QStringLiteral("/home/user/Documents/reports/quarterly-report.odt");
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rows; ++i) {
            if (columns == 2)
                list.append(path, {QStringLiteral("Line %1 of the document").arg(i)});
            else
                list.append(QStringLiteral("Line %1 of the document").arg(i));
        }
        const qint64 appended = timer.elapsed();
        QApplication::processEvents();
        list.scrollToBottom();
        QApplication::processEvents();
        const qint64 shown = timer.elapsed();
        list.clear();
        QApplication::processEvents();
        const qint64 cleared = timer.elapsed();
        std::printf("%d rows, %d column(s): append %lld ms, announce and show %lld ms, clear %lld ms, total %lld ms\n",
                    rows, columns, appended, shown - appended, cleared - shown, cleared);
    }
}
