#include "cli/DocumentReader.h"

#include "office/OfficeTextSource.h"
#include "office/TextSourceChoice.h"
#include "office/Writer.h"
#include "platform/Failure.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

DocumentReader::DocumentReader(const QString &sourceName)
    : m_shared(sourceName == u"embedded" ? nullptr
                                          : MakeTextSource(sourceName, OfficeTextSource::DefaultPluginPath()))
{
}

int DocumentReader::usableThreads(int wanted) const
{
    return m_shared ? 1 : std::max(1, wanted);
}

DocumentOutcome DocumentReader::read(const QString &path)
{
    DocumentOutcome outcome;
    try {
        if (m_shared) {
            outcome.text = Writer::GetDocumentText(*m_shared, path);
        } else {
            EmbeddedTextSource source;
            outcome.text = Writer::GetDocumentText(source, path);
        }
    } catch (const std::exception &error) {
        outcome.failed = true;
        outcome.error = describeFailure(error);
    }
    return outcome;
}

bool IsTextSourceName(const QString &name)
{
    return name == u"embedded" || name == u"auto" || name == u"office";
}

int DefaultJobs()
{
    return int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 8));
}

void ReadInOrder(qsizetype count, int threads, const std::function<DocumentOutcome(qsizetype)> &read,
                 const std::function<void(qsizetype, DocumentOutcome &)> &deliver)
{
    threads = int(std::min<qsizetype>(threads, count));
    if (threads <= 1) {
        for (qsizetype index = 0; index < count; ++index) {
            DocumentOutcome outcome = read(index);
            deliver(index, outcome);
        }
        return;
    }
    const auto total = std::size_t(count);
    // Workers run at most this far ahead of the delivery.
    const std::size_t window = std::size_t(threads) * 32;
    std::vector<std::optional<DocumentOutcome>> outcomes(total);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    std::size_t delivered = 0;

    const auto work = [&] {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return next >= total || next < delivered + window; });
                if (next >= total)
                    return;
                index = next++;
            }
            DocumentOutcome outcome = read(qsizetype(index));
            std::lock_guard lock(mutex);
            outcomes[index] = std::move(outcome);
            changed.notify_all();
        }
    };

    std::vector<std::jthread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(work);
    for (std::size_t index = 0; index < total; ++index) {
        DocumentOutcome outcome;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return outcomes[index].has_value(); });
            outcome = std::move(*outcomes[index]);
            outcomes[index].reset();
            delivered = index + 1;
            changed.notify_all();
        }
        try {
            deliver(qsizetype(index), outcome);
        } catch (...) {
            // The workers take nothing more, so they can be joined.
            std::lock_guard lock(mutex);
            next = total;
            changed.notify_all();
            throw;
        }
    }
}
