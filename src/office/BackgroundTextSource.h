#pragma once

#include "office/TextSource.h"

#include <future>
#include <memory>

// Reads documents on a worker thread while the window thread keeps handling events, so that a
// long document does not freeze the window. The wrapped source must be safe to call from
// another thread; calls are made one at a time.
class BackgroundTextSource final : public TextSource
{
public:
    explicit BackgroundTextSource(std::unique_ptr<TextSource> inner);
    ~BackgroundTextSource() override;

    QString documentText(const QString &path) override;
    QString documentTextWithoutLineFeedsAndTabs(const QString &path) override;
    bool isAvailable() override { return m_inner->isAvailable(); }
    void prefetch(const QString &path) override { m_next = path; }

private:
    void startReadAhead(const QString &path);

    std::unique_ptr<TextSource> m_inner;
    QString m_next;      // the document wanted after the one being read
    QString m_aheadPath; // the document being read ahead, if any
    std::future<QString> m_ahead;
};
