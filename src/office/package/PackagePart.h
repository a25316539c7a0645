#pragma once

#include "office/ReadingFailures.h"

#include <QString>

#include <cstddef>
#include <cstdlib>
#include <memory>

// What the document readers share: a part of a document held in memory, the limits a reader
// keeps to, and the form of the text it gives.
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

// A buffer of at least one byte from malloc; throws std::bad_alloc.
char *AllocateBytes(std::size_t size);
// Gives a part's buffer room for `capacity` bytes, in place where it can; throws std::bad_alloc.
void GrowBytes(DocumentXml &part, std::size_t capacity);
