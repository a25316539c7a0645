#pragma once

#include "platform/Failure.h"

#include <QString>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>

// The XML that holds a document's body, taken from an OpenDocument text package (zip) or a
// flat XML document, with the checks that come before reading it: is it an OpenDocument at
// all, is it a text document, is it encrypted, and is it within the size limit.
struct FreeDeleter
{
    void operator()(char *bytes) const { std::free(bytes); }
};

struct DocumentXml
{
    // Held with malloc so that growing a large buffer can remap it instead of copying it.
    std::unique_ptr<char, FreeDeleter> bytes;
    std::size_t size = 0;
    bool flat = false; // a flat XML document (.fodt) rather than a package
};

struct ReaderLimits
{
    // Largest XML part read, once inflated. Real documents stay far below it; a zip bomb
    // stops here instead of exhausting memory.
    std::size_t maximumXmlBytes = std::size_t{256} << 20;
    // Deepest element nesting followed in the body.
    int maximumDepth = 1000;
};

// The text as the suite gives it (paragraph ends CR LF, line breaks LF, tabs), or the same with
// every line feed and tab left out, as the extraction commands use it.
enum class TextForm { Full, WithoutLineFeedsAndTabs };

// The failure for a file that is not an OpenDocument text document at all (another kind of
// document, or no OpenDocument): another text source may still read it.
class NotOdfTextDocument : public Failure
{
public:
    using Failure::Failure;
};

// Throw a failure whose description is the quoted file name followed by what is wrong.
[[noreturn]] void FailReading(const QString &path, const QString &what);
[[noreturn]] void FailNotOdfText(const QString &path, const QString &what);

// Throws Failure, with a description that names the file, when the document cannot be read.
DocumentXml ReadDocumentXml(const QString &path, const ReaderLimits &limits);

// A package's styles.xml, when it has one (read only when a document needs its settings).
std::optional<DocumentXml> ReadPackageStyles(const QString &path);
