// What the progress strip costs an extraction run: "Extract All Lines" through the main window
// (offscreen) over the documents of a folder, with the strip shown as usual and with a clock
// that never lets it show, in turn, best of seven each. Saves a picture of the window while the
// strip shows.
// Usage: bench_progress FOLDER_OF_ODT_FILES [PICTURE.png]
#include "app/Form1.h"
#include "app/Services.h"
#include "platform/ProgressStrip.h"
#include "platform/Prompts.h"
#include "platform/ReportList.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
class SilentPrompts final : public Prompts
{
public:
    Answer message(const Message &) override { return Answer::Ok; }
    QString input(const QString &, const QString &, const QString &) override { return {}; }
};

qint64 runOnce(const QTemporaryDir &work, const QStringList &paths, bool stripShows, const QString &picture)
{
    Services services = Services::desktop();
    services.prompts = std::make_unique<SilentPrompts>();
    services.settings = std::make_unique<SettingsStore>(work.path());
    services.endProgram = [] {};
    if (!stripShows)
        services.clockMs = [] { return qint64(0); };
    Form1 form(std::move(services));
    form.Form_Load();
    form.show();
    for (const QString &path : paths)
        form.ListView1->append(path);
    QTimer snapshot;
    if (!picture.isEmpty()) {
        QObject::connect(&snapshot, &QTimer::timeout, [&] {
            if (form.resultsStrip()->isVisible() && form.grab().save(picture))
                snapshot.stop();
        });
        snapshot.start(50);
    }
    QElapsedTimer timer;
    timer.start();
    form.PushButton7->click();
    return timer.elapsed();
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir work;
    const QDir folder(QString::fromLocal8Bit(argc > 1 ? argv[1] : "bench/corpus"));
    const QString picture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QStringList paths;
    for (const QString &name : folder.entryList({QStringLiteral("*.odt")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);

    qint64 shown = 1 << 30;
    qint64 never = 1 << 30;
    for (int round = 0; round < 7; ++round) {
        shown = std::min(shown, runOnce(work, paths, true, round == 0 ? picture : QString()));
        never = std::min(never, runOnce(work, paths, false, {}));
    }
    std::printf("Extract All Lines over %d documents: %lld ms with the progress strip, %lld ms without it showing "
                "(%+.1f%%)\n",
                int(paths.size()), shown, never, 100.0 * double(shown - never) / double(never));
    if (!picture.isEmpty())
        std::printf("picture of the strip during the run: %s\n", qPrintable(picture));
    return 0;
}
