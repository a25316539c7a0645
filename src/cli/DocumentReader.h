#pragma once

#include "office/odf/OdfPackage.h"
#include "office/TextSource.h"

#include <QString>

#include <memory>
#include <string>

// What reading one document gave: its text, or the description of why it could not be read.
struct DocumentOutcome
{
    QString text;
    QString error;
    bool failed = false;
};

// The same, with the text as UTF-8, ready to write out.
struct DocumentBytes
{
    std::string text;
    QString error;
    bool failed = false;
};

// Reads documents as the extraction commands see them (Writer::GetDocumentText), from the named
// source: "embedded", "auto" or "office". Our own reader serves any number of threads at once;
// a source that drives the office suite serves one document at a time.
class DocumentReader
{
public:
    explicit DocumentReader(const QString &sourceName);

    // How many documents can be read at once: `wanted` for our own reader, else one.
    int usableThreads(int wanted) const;
    // Thread-safe within usableThreads().
    DocumentOutcome read(const QString &path);
    // The text as UTF-8, in the extraction commands' form or in full (paragraph ends as CR LF,
    // line breaks as LF, tabs kept). Our own reader hands over its UTF-8 without a round trip
    // through UTF-16 when the bytes are valid UTF-8; the bytes are then the text, encoded.
    DocumentBytes readUtf8(const QString &path, TextForm form = TextForm::WithoutLineFeedsAndTabs);

private:
    std::unique_ptr<TextSource> m_shared; // null for our own reader, made per call instead
};

// The source names --source takes.
bool IsTextSourceName(const QString &name);

// The worker count the commands use unless told: one per core, at most eight.
int DefaultJobs();
