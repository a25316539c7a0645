// libFuzzer target for the document reader: any bytes, read as a package or a flat document,
// must give text or a Failure, never a crash, a hang or unbounded memory.
#include "office/odf/OdtReader.h"
#include "platform/Failure.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QStringLiteral("/dev/shm/quillery-fuzz-%1.odt").arg(getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    ReaderLimits limits;
    limits.maximumXmlBytes = std::size_t{64} << 20;
    try {
        ReadOdtText(path, limits);
    } catch (const Failure &) {
    }
    return 0;
}
