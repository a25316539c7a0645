#pragma once

#include "office/package/PackagePart.h"
#include "platform/Failure.h"

#include <QString>

#include <optional>

// The XML that holds a document's body, taken from an OpenDocument text package (zip) or a
// flat XML document, with the checks that come before reading it: is it an OpenDocument at
// all, is it a text document, is it encrypted, and is it within the size limit.

// The failure for a file that is not an OpenDocument text document at all (another kind of
// document, or no OpenDocument): another text source may still read it.
class NotOdfTextDocument : public Failure
{
public:
    using Failure::Failure;
};

// Throw a failure whose description is the quoted file name followed by what is wrong.
[[noreturn]] void FailNotOdfText(const QString &path, const QString &what);

// Throws Failure, with a description that names the file, when the document cannot be read.
DocumentXml ReadDocumentXml(const QString &path, const ReaderLimits &limits);

// A package's styles.xml, when it has one (read only when a document needs its settings).
std::optional<DocumentXml> ReadPackageStyles(const QString &path);
