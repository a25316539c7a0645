#include "cli/TextCommand.h"

#include "cli/DocumentReader.h"
#include "cli/ExtractCommand.h"
#include "cli/JsonLine.h"
#include "cli/ReadInOrder.h"

#include <cstring>

namespace {
const char usage[] = "usage: quillery-cli text [--json] [--jobs N] [--source embedded|auto|office] FILE...\n";

} // namespace

QByteArray TextJsonLine(const QString &path, const char *key, const QString &value)
{
    JsonLine line;
    return line.field("path", path).field(key, value).finish().toByteArray();
}

namespace {
QByteArray TextJsonLine(const QString &path, const std::string &text)
{
    JsonLine line;
    return line.field("path", path).field("text", std::string_view(text)).finish().toByteArray();
}
} // namespace

int RunTextCommand(const QStringList &arguments, std::FILE *out, std::FILE *err)
{
    bool json = false;
    QString sourceName = QStringLiteral("embedded");
    int threads = DefaultJobs();
    QStringList paths;
    bool usable = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!paths.isEmpty()) {
            paths.append(argument);
        } else if (argument == u"--help" || argument == u"-h") {
            WriteBytes(out, usage);
            return 0;
        } else if (argument == u"--json") {
            json = true;
        } else if (argument == u"--jobs" && i + 1 < arguments.size()) {
            threads = arguments[++i].toInt(&usable);
            usable = usable && threads >= 1;
        } else if (argument == u"--source" && i + 1 < arguments.size()) {
            sourceName = arguments[++i];
            usable = IsTextSourceName(sourceName);
        } else {
            paths.append(argument);
        }
    }
    if (paths.isEmpty() || !usable) {
        WriteBytes(err, usage);
        return 2;
    }

    bool anyFailed = false;
    DocumentReader reader(sourceName);
    ReadInOrder(
        paths.size(), reader.usableThreads(threads), [&](qsizetype index) { return reader.readUtf8(paths[index]); },
        [&](qsizetype index, DocumentBytes &outcome) {
            const QString &path = paths[index];
            anyFailed = anyFailed || outcome.failed;
            if (json) {
                WriteBytes(out, outcome.failed ? TextJsonLine(path, "error", outcome.error)
                                               : TextJsonLine(path, outcome.text));
                return;
            }
            if (outcome.failed) {
                std::fflush(out);
                WriteBytes(err, "quillery-cli: " + outcome.error.toUtf8() + '\n');
                WriteBytes(out, "\f\n");
                return;
            }
            std::string &text = outcome.text;
            // Paragraph ends become line ends; memchr finds them faster than a byte loop.
            char *const end = text.data() + text.size();
            for (char *at = text.data(); (at = static_cast<char *>(std::memchr(at, '\r', std::size_t(end - at))));)
                *at++ = '\n';
            WriteBytes(out, QByteArray::fromRawData(text.data(), qsizetype(text.size())));
            WriteBytes(out, text.empty() ? "\f\n" : "\n\f\n");
        });
    std::fflush(out);
    return anyFailed ? 1 : 0;
}
