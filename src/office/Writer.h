#pragma once

#include <QString>

class TextSource;

namespace Writer {
// The document text the extraction commands work on: the source's text with every line feed
// and then every tab removed, so paragraph ends are single carriage returns. Failures rise
// to the caller with a description naming the file.
QString GetDocumentText(TextSource &source, const QString &path);

// The two removals alone.
QString RemoveLineFeedsAndTabs(QString text);
} // namespace Writer
