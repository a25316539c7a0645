#pragma once

#include "office/FileKinds.h"
#include "platform/Failure.h"

#include <QString>

// The failures every reader raises, each description the quoted file name followed by what is
// wrong with the file.

// A document that cannot be read: damaged, password-protected, too large, unreadable.
[[noreturn]] void FailReading(const QString &path, const QString &what);

// The failure for a file that is not of a kind our readers take (another kind of document, or
// no document at all): another text source may still read it.
class OtherKindOfFile : public Failure
{
public:
    using Failure::Failure;
};

[[noreturn]] void FailOtherKind(const QString &path, const QString &what);

// The failure for a file of a kind no reader takes, naming the kind ("an empty file", "a PDF
// document", "a Word 2003 XML document", ...).
[[noreturn]] void FailKindNotRead(const QString &path, FileKind kind);
[[noreturn]] void FailXmlNotRead(const QString &path, XmlKind kind);
