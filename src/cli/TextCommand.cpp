#include "cli/TextCommand.h"

#include "office/OfficeTextSource.h"
#include "office/TextSource.h"
#include "office/TextSourceChoice.h"
#include "office/Writer.h"
#include "platform/Failure.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

void appendJsonString(QByteArray &out, const QString &value)
{
    out += '"';
    const QByteArray utf8 = value.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\b':
            out += "\\b";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

} // namespace

QByteArray JsonLine(const QString &path, const QString &key, const QString &value)
{
    QByteArray line = "{\"path\": ";
    appendJsonString(line, path);
    line += ", \"" + key.toUtf8() + "\": ";
    appendJsonString(line, value);
    line += "}\n";
    return line;
}

void ReadInOrder(const QStringList &paths, int threads, const std::function<QString(const QString &)> &read,
                 const std::function<void(const QString &, const DocumentOutcome &)> &deliver)
{
    const std::size_t total = std::size_t(paths.size());
    // Workers run at most this far ahead of the printer, which bounds the memory held.
    const std::size_t window = std::size_t(threads) * 32;
    std::vector<std::optional<DocumentOutcome>> outcomes(total);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    std::size_t emitted = 0;

    const auto work = [&] {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return next >= total || next < emitted + window; });
                if (next >= total)
                    return;
                index = next++;
            }
            DocumentOutcome outcome;
            try {
                outcome.text = read(paths[qsizetype(index)]);
            } catch (const std::exception &error) {
                outcome.failed = true;
                outcome.error = describeFailure(error);
            }
            std::lock_guard lock(mutex);
            outcomes[index] = std::move(outcome);
            changed.notify_all();
        }
    };

    std::vector<std::jthread> workers;
    for (int i = 0; i < std::max(1, threads); ++i)
        workers.emplace_back(work);
    for (std::size_t index = 0; index < total; ++index) {
        DocumentOutcome outcome;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return outcomes[index].has_value(); });
            outcome = std::move(*outcomes[index]);
            outcomes[index].reset();
            emitted = index + 1;
            changed.notify_all();
        }
        deliver(paths[qsizetype(index)], outcome);
    }
}

int RunTextCommand(const QStringList &arguments, std::FILE *out, std::FILE *err)
{
    bool json = false;
    QString sourceName = QStringLiteral("embedded");
    int threads = int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 8));
    QStringList paths;
    bool usable = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!paths.isEmpty()) {
            paths.append(argument);
        } else if (argument == u"--json") {
            json = true;
        } else if (argument == u"--jobs" && i + 1 < arguments.size()) {
            threads = arguments[++i].toInt(&usable);
            usable = usable && threads >= 1;
        } else if (argument == u"--source" && i + 1 < arguments.size()) {
            sourceName = arguments[++i];
            usable = sourceName == u"embedded" || sourceName == u"auto" || sourceName == u"office";
        } else {
            paths.append(argument);
        }
    }
    if (paths.isEmpty() || !usable) {
        write(err, "usage: quillery-cli text [--json] [--jobs N] [--source embedded|auto|office] FILE...\n");
        return 2;
    }

    bool anyFailed = false;
    // Our own reader is read by every worker; another source is one suite, read one document at a time.
    const std::unique_ptr<TextSource> shared =
        sourceName == u"embedded" ? nullptr : MakeTextSource(sourceName, OfficeTextSource::DefaultPluginPath());
    if (shared)
        threads = 1;
    ReadInOrder(
        paths, std::min<int>(threads, int(paths.size())),
        [&shared](const QString &path) {
            if (shared)
                return Writer::GetDocumentText(*shared, path);
            EmbeddedTextSource source;
            return Writer::GetDocumentText(source, path);
        },
        [&](const QString &path, const DocumentOutcome &outcome) {
            anyFailed = anyFailed || outcome.failed;
            if (json) {
                write(out, outcome.failed ? JsonLine(path, QStringLiteral("error"), outcome.error)
                                          : JsonLine(path, QStringLiteral("text"), outcome.text));
                return;
            }
            if (outcome.failed) {
                std::fflush(out);
                write(err, "quillery-cli: " + outcome.error.toUtf8() + '\n');
                write(out, "\f\n");
                return;
            }
            QByteArray text = outcome.text.toUtf8();
            std::replace(text.begin(), text.end(), '\r', '\n');
            write(out, text);
            write(out, text.isEmpty() ? "\f\n" : "\n\f\n");
        });
    std::fflush(out);
    return anyFailed ? 1 : 0;
}
