// Reads each document with our reader and through the office suite, and prints one JSON line
// per document: {"path", "ours", "suite"} (either may be {"error"} instead). The suite's wait
// with the document open is left out. Used by bench/suite_compare.py.
// Usage: bench_compare FILE...
#include "cli/JsonLine.h"
#include "office/OfficeInstall.h"
#include "office/OfficeTextSource.h"
#include "platform/Failure.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
struct Read
{
    QString text;
    QString error;
};

Read readWith(TextSource &source, const QString &path)
{
    try {
        return {source.documentText(path), {}};
    } catch (const std::exception &error) {
        return {{}, describeFailure(error)};
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    OfficeTextSource suite(OfficeTextSource::DefaultPluginPath(), FindOfficeProgramFolder());
    suite.setSettleMilliseconds(0);
    if (!suite.isAvailable()) {
        std::fputs("the office suite cannot be used here\n", stderr);
        return 1;
    }
    EmbeddedTextSource ours;
    JsonLine line;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const Read mine = readWith(ours, path);
        const Read theirs = readWith(suite, path);
        line.field("path", path);
        line.field(mine.error.isEmpty() ? "ours" : "ours_error", mine.error.isEmpty() ? mine.text : mine.error);
        line.field(theirs.error.isEmpty() ? "suite" : "suite_error",
                   theirs.error.isEmpty() ? theirs.text : theirs.error);
        const QByteArrayView bytes = line.finish();
        std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout);
        std::fflush(stdout);
    }
    return 0;
}
