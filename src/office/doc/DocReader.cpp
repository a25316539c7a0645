#include "office/doc/DocReader.h"

#include "office/doc/DocText.h"
#include "office/doc/WordFile.h"
#include "office/odf/OdfPackage.h"
#include "office/package/CompoundFile.h"

std::string ReadDocUtf8(const QString &path, const CompoundFile &file, const ReaderLimits &limits, TextForm form)
{
    std::optional<CompoundFile::Stream> document = file.stream(u"WordDocument");
    if (!document)
        FailOtherKind(path, QStringLiteral("is not a Word document: it holds no Word document stream."));
    const Fib fib = ReadFib(file, *document);
    if (fib.encrypted || fib.obfuscated)
        FailReading(path, QStringLiteral("is password-protected; its text cannot be read without the password."));
    // A Word 6 document keeps what the table stream would hold in its main stream.
    std::optional<CompoundFile::Stream> table =
        fib.word6 ? document : file.stream(fib.tableStreamOne ? u"1Table" : u"0Table");
    if (!table)
        FailReading(path, QStringLiteral("is damaged: its table stream is missing."));
    if (document->size() > limits.maximumXmlBytes || table->size() > limits.maximumXmlBytes)
        FailReading(path, u"is too large: its text content is over " + QString::number(limits.maximumXmlBytes >> 20) +
                              u" MB.");
    // Only a paragraph's properties are read from the Data stream, a few bytes at a time, so its
    // pictures may be as large as they like, and a damaged one leaves the text readable.
    const WordFile word{path, std::move(*document), std::move(*table), fib, file.intactStream(u"Data")};
    return DocTextUtf8(word, limits, form);
}
