// The memory the command line's duplicate dropping holds in one run with many results: every
// piece between two texts over the documents of a folder, as `quillery-cli between` finds them.
// Usage: bench_dedupe FOLDER START END
#include "extraction/ExtractionCommand.h"
#include "extraction/SeenResults.h"
#include "office/TextSource.h"
#include "office/Writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Needs exactly FOLDER, START and END after the program name; anything else prints the usage
    // and exits with 2.
    if (arguments.size() != 4) {
        std::fputs("usage: bench_dedupe FOLDER START END\n", stderr);
        return 2;
    }
    const QDir folder(arguments[1]);
    ExtractionCommand command;
    // A between command from the two texts, so SelectPieces offers each piece found between START
    // and END.
    command.kind = ExtractionCommand::Kind::Between;
    command.start = arguments[2];
    command.end = arguments[3];

    EmbeddedTextSource source;
    SeenResults seen;
    qint64 offered = 0;
    qint64 kept = 0;
    qint64 keptBytes = 0;
    QElapsedTimer clock;
    qint64 dedupeNs = 0;
    // Only *.odt files directly in the folder, in name order; subfolders are not walked.
    for (const QString &name : folder.entryList({QStringLiteral("*.odt")}, QDir::Files, QDir::Name)) {
        const QString text = Writer::GetDocumentText(source, folder.filePath(name));
        SelectPieces(command, text, [&](const SelectedPiece &selected) {
            ++offered;
            // The clock is restarted around the insert alone, so dedupeNs sums the store's time
            // and none of the reading or selecting.
            clock.start();
            // The insert reports whether the piece was new, and only new pieces add to kept and
            // keptBytes.
            const bool isNew = seen.insert(selected.piece);
            dedupeNs += clock.nsecsElapsed();
            if (isNew) {
                ++kept;
                keptBytes += selected.piece.toUtf8().size();
            }
        });
    }
    std::printf("%lld pieces offered, %lld results kept, %.1f MB of results (UTF-8)\n", offered, kept,
                double(keptBytes) / 1e6);
    // The ratio is store bytes over kept UTF-8 bytes, so 30 MB held for 12 MB of results prints
    // 2.50x.
    std::printf("duplicate store: %.1f MB, %.2fx the results; %.0f ns per piece\n", double(seen.memoryBytes()) / 1e6,
                double(seen.memoryBytes()) / double(keptBytes), double(dedupeNs) / double(offered));
    return 0;
}
