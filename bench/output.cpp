// Saving a million two-column rows as text and as comma-delimited, copying them, and between
// runs that offer 100,000, 200,000 and 400,000 pieces (half of them duplicates).
#include "EventLoopProbe.h"
#include "app/Steps.h"
#include "extraction/DialogRuns.h"
#include "extraction/ExtractionRun.h"
#include "office/TextSource.h"
#include "output/CopyResults.h"
#include "output/SaveComma.h"
#include "output/SaveList.h"
#include "platform/Prompts.h"
#include "platform/QtPlatform.h"
#include "platform/ReportList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {
class SilentPrompts final : public Prompts
{
public:
    // Every message is answered Yes, so any question asked by the comma-delimited save or by the
    // runs goes ahead.
    Answer message(const Message &) override { return Answer::Yes; }
    QString input(const QString &, const QString &, const QString &) override { return {}; }
};

// Gives one fixed text for every document.
class FixedText final : public TextSource
{
public:
    QString text;
    // The path is ignored; every document gives the same text.
    QString documentText(const QString &) override { return text; }
    bool isAvailable() override { return true; }
};

// The work blocks the event loop, so the probe's timer cannot fire until the work is done. Because
// stop counts the time since the last firing, an unbroken block shows up as about the whole run.
void timed(const char *what, int rows, const std::function<void()> &work)
{
    EventLoopProbe probe;
    probe.start();
    QElapsedTimer timer;
    timer.start();
    work();
    // At least 1 ms, so the rows-per-second division never divides by zero.
    const qint64 ms = std::max<qint64>(1, timer.elapsed());
    std::printf("%s: %d rows in %lld ms, %.0f rows/s; longest wait of the event loop %lld ms\n", what, rows, ms,
                rows * 1000.0 / double(ms), probe.stop());
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    constexpr int rows = 1000000;

    ReportList list;
    list.rows().setCheckable(true);
    list.addColumn(QStringLiteral("Source Filename"), 3000);
    list.addColumn(QStringLiteral("Extraction Results"), 4400);
    // i % 500 repeats 500 file names down the first column, while every result text is distinct.
    for (int i = 0; i < rows; ++i)
        list.append(QStringLiteral("/home/user/Documents/report-%1.odt").arg(i % 500),
                    {QStringLiteral("Line %1 of an extracted document").arg(i)});
    list.show();
    QApplication::processEvents();

    SilentPrompts prompts;
    timed("save as text", rows,
          [&] { SaveList::SaveResultsAsText(list.rows(), dir.filePath(QStringLiteral("r.txt"))); });
    timed("save comma-delimited", rows,
          [&] { SaveComma::SaveResultsCommaDelimited(list.rows(), dir.filePath(QStringLiteral("r.csv")), prompts); });
    QtClipboard clipboard;
    timed("copy to the clipboard", rows, [&] { CopyResultsToClipboard(list.rows(), clipboard); });

    for (const int pieces : {100000, 200000, 400000}) {
        FixedText source;
        // i % (pieces / 2) makes each number appear twice: 100,000 pieces hold 50,000 distinct
        // "<piece n>" texts.
        for (int i = 0; i < pieces; ++i)
            source.text += QStringLiteral("<piece %1>").arg(i % (pieces / 2));
        ReportList files;
        files.append(QStringLiteral("document.odt"));
        ReportList results;
        results.rows().setTextIndexed(true);
        ExtractionTarget target{files.rows(),         results.rows(),       source,     prompts,
                                [] { return false; }, [] { return false; }, [](int) {}, [](bool) {}};
        Steps step(QStringLiteral("bench"), [](const QString &, const QString &, int) {});
        QElapsedTimer timer;
        timer.start();
        // Takes the pieces between "<" and ">" from the one document into results.
        RunExtractBetween(step, target, QStringLiteral("<"), QStringLiteral(">"), [](int) {});
        const qint64 ms = std::max<qint64>(1, timer.elapsed());
        // The kept rows come from results.count(), read after the run has dropped its duplicates.
        std::printf("between run: %d pieces offered, %d rows kept, %lld ms, %.0f pieces/s\n", pieces, results.count(),
                    ms, pieces * 1000.0 / double(ms));
    }
}
