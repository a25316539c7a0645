// libFuzzer targets for the document readers: any bytes, read as a document, must give text or a
// Failure, never a crash, a hang or unbounded memory. Built four times: reader_fuzzer reads with
// the OpenDocument reader alone; docx_fuzzer, doc_fuzzer and rtf_fuzzer (FUZZ_EVERY_READER) through
// the reader that picks one by what the file holds, from seeds of Word documents, of Word 97-2003
// documents (the compound file and the Word binary reader) and of RTF documents in turn.
#include "office/DocumentReaders.h"
#include "office/odf/OdtReader.h"
#include "platform/Failure.h"

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QStringLiteral("/dev/shm/quillery-fuzz-%1.bin").arg(getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    ReaderLimits limits;
    limits.maximumXmlBytes = std::size_t{64} << 20;
    try {
#ifdef FUZZ_EVERY_READER
        ReadDocumentText(path, limits);
#else
        ReadOdtText(path, limits);
#endif
    } catch (const Failure &) {
    }
    return 0;
}
