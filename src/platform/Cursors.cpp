#include "platform/Cursors.h"

#include <QFile>
#include <QPixmap>
#include <QtEndian>

std::optional<QCursor> LoadCursorFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QPixmap picture;
    if (!picture.loadFromData(bytes))
        return std::nullopt;
    // Header: reserved, type (1 icon, 2 cursor), count; then 16-byte entries. A cursor's first
    // entry holds its hot spot where an icon's holds planes and bit count.
    int hotX = -1;
    int hotY = -1;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (bytes.size() >= 22 && qFromLittleEndian<quint16>(data + 2) == 2) {
        hotX = qFromLittleEndian<quint16>(data + 10);
        hotY = qFromLittleEndian<quint16>(data + 12);
    }
    return QCursor(picture, hotX, hotY);
}
