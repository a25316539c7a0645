#pragma once

#include "office/DocumentReaders.h"
#include "office/odf/OdtReader.h"
#include "office/TextSource.h"
#include "platform/Failure.h"

// A text source that reports that it cannot work on this machine, as a missing office suite does.
class MissingTextSource final : public TextSource
{
public:
    QString documentText(const QString &) override { return {}; }
    bool isAvailable() override { return false; }
};

// The description the reader fails with for a document, or empty when it reads it.
inline QString ReaderFailureOf(const QString &path)
{
    try {
        ReadDocumentText(path);
    } catch (const Failure &failure) {
        return failure.description();
    }
    return {};
}
