// "Extract All Lines" driven through the main window on the offscreen platform, against the
// reader alone over the same documents; then one run that appends a million rows.
// Usage: bench_extraction FOLDER_OF_ODT_FILES
#include "EventLoopProbe.h"
#include "app/Form1.h"
#include "app/Services.h"
#include "office/BackgroundTextSource.h"
#include "office/TextSource.h"
#include "office/Writer.h"
#include "platform/Prompts.h"
#include "platform/ReportList.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <malloc.h>

namespace {
// Texts read before the run, so that a run measures the window and the list alone.
class ReadBefore final : public TextSource
{
public:
    // Keyed by the same folder.filePath strings that are appended to ListView1, so each lookup
    // matches; an unknown path gives an empty text.
    QHash<QString, QString> texts;
    QString documentText(const QString &path) override { return texts.value(path); }
    // Returns the stored text unchanged; no line feeds or tabs are removed here.
    QString documentTextWithoutLineFeedsAndTabs(const QString &path) override { return texts.value(path); }
    bool isAvailable() override { return true; }
};

class SilentPrompts final : public Prompts
{
public:
    // Every message is answered Ok and every input is answered with an empty string, so no run
    // waits on a dialog.
    Answer message(const Message &) override { return Answer::Ok; }
    QString input(const QString &, const QString &, const QString &) override { return {}; }
};

long residentKilobytes()
{
    // Reads the resident set size from /proc, so it works only on Linux; it returns 0 when no
    // VmRSS line is found.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind at position 0 matches only at the start of the line; stol skips the spaces and
        // stops before the " kB" unit.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// A document of a million short paragraphs.
QString millionLineDocument(const QTemporaryDir &dir)
{
    // A bare content.xml that declares only the office and text namespaces; every paragraph reads
    // "Line N of the long document".
    std::string content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>";
    for (int i = 0; i < 1000000; ++i)
        content += "<text:p>Line " + std::to_string(i) + " of the long document</text:p>";
    content += "</office:text></office:body></office:document-content>";
    const QString path = dir.filePath(QStringLiteral("million.odt"));
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The last argument 0 means libzip does not free the buffer, so content must outlive
    // zip_close, which writes the archive; it lives until the function returns.
    zip_source_t *source = zip_source_buffer(archive, content.data(), content.size(), 0);
    // The archive gets content.xml only, with no manifest or mimetype entry.
    zip_file_add(archive, "content.xml", source, ZIP_FL_OVERWRITE);
    zip_close(archive);
    return path;
}

struct Run
{
    qint64 ms;
    int rows;
    qint64 longestGap;
};

// Clicks button 7 and then handles pending events once, so the time covers the click's own work
// plus that one pass. The probe gives the longest stretch in which its timer could not fire.
Run extractAllLines(Form1 &form)
{
    EventLoopProbe probe;
    probe.start();
    QElapsedTimer timer;
    timer.start();
    form.PushButton7->click();
    QApplication::processEvents();
    // The row count is read from ListView2 after the events are handled.
    return {timer.elapsed(), form.ListView2->count(), probe.stop()};
}
} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, so Qt picks the offscreen platform and needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir work;
    Services services = Services::desktop();
    services.prompts = std::make_unique<SilentPrompts>();
    services.settings = std::make_unique<SettingsStore>(work.path());
    // Ending the program is replaced with nothing, so the benchmark keeps running.
    services.endProgram = [] {};
    Form1 form(std::move(services));
    form.Form_Load();
    form.show();

    // With no argument the folder is bench/corpus, relative to the working directory.
    const QDir folder(QString::fromLocal8Bit(argc > 1 ? argv[1] : "bench/corpus"));
    const QStringList names = folder.entryList({QStringLiteral("*.odt")}, QDir::Files, QDir::Name);

    EmbeddedTextSource reader;
    auto readBefore = std::make_unique<ReadBefore>();
    QElapsedTimer timer;
    // Times the reader alone over every document; the texts it gives are stored for the second
    // run.
    timer.start();
    for (const QString &name : names)
        readBefore->texts.insert(folder.filePath(name), Writer::GetDocumentText(reader, folder.filePath(name)));
    const qint64 readerMs = timer.elapsed();

    for (const QString &name : names)
        form.ListView1->append(folder.filePath(name));
    const Run run = extractAllLines(form);
    // The window share is (run − reader) / reader: a 1500 ms run against 1200 ms of reading prints
    // 25%.
    std::printf("Extract All Lines over %d documents: %lld ms, %.0f documents/s, %.0f rows/s, %d rows; the reader "
                "alone %lld ms (window and list add %.0f%%); longest wait of the event loop %lld ms\n",
                int(names.size()), run.ms, names.size() * 1000.0 / double(run.ms), run.rows * 1000.0 / double(run.ms),
                run.rows, readerMs, 100.0 * double(run.ms - readerMs) / double(readerMs), run.longestGap);

    // The same run with every text read before: what the window and the list cost by themselves.
    {
        Services quick = Services::desktop();
        quick.prompts = std::make_unique<SilentPrompts>();
        quick.settings = std::make_unique<SettingsStore>(work.path());
        quick.endProgram = [] {};
        // The stored texts are moved into the second form's services, so no document is read again
        // in this run.
        quick.textSource = std::move(readBefore);
        Form1 second(std::move(quick));
        second.Form_Load();
        second.show();
        for (const QString &name : names)
            second.ListView1->append(folder.filePath(name));
        const Run windowOnly = extractAllLines(second);
        std::printf("the same run with the texts read before: %lld ms (the window and the list alone)\n",
                    windowOnly.ms);
    }

    // Both lists are cleared and the events handled before measuring, so the removal of the
    // earlier rows is not counted.
    form.ListView1->clear();
    form.ListView2->clear();
    QApplication::processEvents();
    form.ListView1->append(millionLineDocument(work));
    // Returns freed heap memory to the system, so the VmRSS baseline is not inflated by the
    // cleared rows.
    malloc_trim(0);
    const long before = residentKilobytes();
    const Run million = extractAllLines(form);
    // The megabytes are the growth in resident kilobytes over the run, divided by 1024.
    std::printf("one run appending %d rows: %lld ms; longest wait of the event loop %lld ms; the list holds %.0f MB\n",
                million.rows, million.ms, million.longestGap, double(residentKilobytes() - before) / 1024.0);
}
