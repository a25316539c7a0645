#pragma once

#include "office/TextSource.h"

#include <memory>

// Reads documents on a worker thread while the window thread keeps handling events, so that a
// long document does not freeze the window. The wrapped source must be safe to call from
// another thread; calls are made one at a time.
class BackgroundTextSource final : public TextSource
{
public:
    explicit BackgroundTextSource(std::unique_ptr<TextSource> inner);

    QString documentText(const QString &path) override;
    QString documentTextWithoutLineFeedsAndTabs(const QString &path) override;
    bool isAvailable() override { return m_inner->isAvailable(); }

private:
    std::unique_ptr<TextSource> m_inner;
};
