#pragma once

#include <QString>

// Where a document's text comes from. The text has paragraph ends as CR LF and line breaks
// as LF; failures are thrown as Failure with a description naming the file.
class TextSource
{
public:
    virtual ~TextSource() = default;
    virtual QString documentText(const QString &path) = 0;
    // The same text with every line feed and then every tab removed.
    virtual QString documentTextWithoutLineFeedsAndTabs(const QString &path);
    // Whether the source can work on this machine (the start-up presence check asks it).
    virtual bool isAvailable() = 0;
    // A hint that this document's text, without line feeds and tabs, is wanted next; a source
    // may read it ahead while the current one is worked on.
    virtual void prefetch(const QString &path) { Q_UNUSED(path); }
};

// The reader embedded in the program: always available, nothing to wait for.
class EmbeddedTextSource final : public TextSource
{
public:
    QString documentText(const QString &path) override;
    // Leaves them out while reading, which saves a pass over long documents.
    QString documentTextWithoutLineFeedsAndTabs(const QString &path) override;
    bool isAvailable() override { return true; }
};
