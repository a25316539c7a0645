#pragma once

#include "office/TextSource.h"

#include <functional>

// The embedded reader with a hook that runs on the window thread before each document is read,
// so a test can act in the middle of a run, as a user can while the window waits for a document.
class HookedTextSource final : public TextSource
{
public:
    std::function<void(int call)> beforeRead;

    QString documentText(const QString &path) override
    {
        if (beforeRead)
            beforeRead(++m_calls);
        return m_reader.documentText(path);
    }
    bool isAvailable() override { return true; }

private:
    EmbeddedTextSource m_reader;
    int m_calls = 0;
};
