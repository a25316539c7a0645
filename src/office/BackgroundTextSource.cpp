/*
 * Runs each read of the wrapped source through std::async while the calling thread handles events
 * every 5 ms until the result is ready. A path given to prefetch is read ahead, without line feeds
 * and tabs, once the current stripped read ends. A later stripped request for that path takes the
 * pending future instead of reading again. Any other read first waits for the pending read ahead,
 * so the wrapped source gets one call at a time.
 */
#include "office/BackgroundTextSource.h"

#include <QCoreApplication>

#include <chrono>
#include <future>

namespace {
QString waitYielding(std::future<QString> &text)
{
    while (text.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return text.get();
}

template<class Read> QString readWhileYielding(Read read)
{
    std::future<QString> text = std::async(std::launch::async, read);
    return waitYielding(text);
}
} // namespace

BackgroundTextSource::BackgroundTextSource(std::unique_ptr<TextSource> inner) : m_inner(std::move(inner)) {}

QString BackgroundTextSource::documentText(const QString &path)
{
    if (m_ahead.valid())
        m_ahead.wait();
    return readWhileYielding([&] { return m_inner->documentText(path); });
}

QString BackgroundTextSource::documentTextWithoutLineFeedsAndTabs(const QString &path)
{
    std::future<QString> text;
    if (m_ahead.valid() && m_aheadPath == path) {
        text = std::move(m_ahead);
    } else {
        if (m_ahead.valid())
            m_ahead.wait(); // a read ahead that is not wanted: let it finish, the source is busy
        text =
            std::async(std::launch::async, [this, path] { return m_inner->documentTextWithoutLineFeedsAndTabs(path); });
    }
    // Once this document is read, the next one is read while this one is worked on.
    const QString next = std::exchange(m_next, QString());
    QString result;
    try {
        result = waitYielding(text);
    } catch (...) {
        startReadAhead(next);
        throw;
    }
    startReadAhead(next);
    return result;
}

void BackgroundTextSource::startReadAhead(const QString &path)
{
    m_ahead = {};
    m_aheadPath = path;
    if (!path.isEmpty())
        m_ahead =
            std::async(std::launch::async, [this, path] { return m_inner->documentTextWithoutLineFeedsAndTabs(path); });
}

BackgroundTextSource::~BackgroundTextSource()
{
    if (m_ahead.valid())
        m_ahead.wait();
}
