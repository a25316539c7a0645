// libFuzzer target for the Word document reader: any bytes, read as a package, must give text
// or a Failure, never a crash, a hang or unbounded memory.
#include "office/DocumentReaders.h"
#include "platform/Failure.h"

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QStringLiteral("/dev/shm/quillery-fuzz-%1.docx").arg(getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    ReaderLimits limits;
    limits.maximumXmlBytes = std::size_t{64} << 20;
    try {
        ReadDocumentText(path, limits);
    } catch (const Failure &) {
    }
    return 0;
}
