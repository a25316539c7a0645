#include "office/BackgroundTextSource.h"

#include <QCoreApplication>

#include <chrono>
#include <future>

namespace {
template<class Read>
QString readWhileYielding(Read read)
{
    std::future<QString> text = std::async(std::launch::async, read);
    while (text.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return text.get();
}
} // namespace

BackgroundTextSource::BackgroundTextSource(std::unique_ptr<TextSource> inner) : m_inner(std::move(inner)) {}

QString BackgroundTextSource::documentText(const QString &path)
{
    return readWhileYielding([&] { return m_inner->documentText(path); });
}

QString BackgroundTextSource::documentTextWithoutLineFeedsAndTabs(const QString &path)
{
    return readWhileYielding([&] { return m_inner->documentTextWithoutLineFeedsAndTabs(path); });
}
