#include "office/doc/DocReader.h"

#include "office/doc/DocText.h"
#include "office/doc/WordFile.h"
#include "office/odf/OdfPackage.h"
#include "office/package/CompoundFile.h"

std::string ReadDocUtf8(const QString &path, const CompoundFile &file, const ReaderLimits &limits, TextForm form)
{
    std::optional<CompoundFile::Stream> document = file.stream(u"WordDocument");
    if (!document)
        FailNotOdfText(path, QStringLiteral("is not a Word document: it holds no Word document stream."));
    const Fib fib = ReadFib(file, *document);
    if (fib.encrypted || fib.obfuscated)
        FailReading(path, QStringLiteral("is password-protected; its text cannot be read without the password."));
    if (fib.nFib < firstWord97Fib)
        FailNotOdfText(path, QStringLiteral("is a Word 6.0/95 document; the office or auto text source reads it "
                                            "through the office suite."));
    std::optional<CompoundFile::Stream> table = file.stream(fib.tableStreamOne ? u"1Table" : u"0Table");
    if (!table)
        FailReading(path, QStringLiteral("is damaged: its table stream is missing."));
    if (document->size() > limits.maximumXmlBytes || table->size() > limits.maximumXmlBytes)
        FailReading(path, u"is too large: its text content is over " + QString::number(limits.maximumXmlBytes >> 20) +
                              u" MB.");
    const WordFile word{path, std::move(*document), std::move(*table), fib};
    return DocTextUtf8(word, limits, form);
}
