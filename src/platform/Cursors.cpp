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
    // Header: reserved, type (1 icon, 2 cursor), count; then 16-byte entries. A cursor entry
    // holds its hot spot where an icon entry holds planes and bit count.
    int type = 0;
    int hotX = -1;
    int hotY = -1;
    if (bytes.size() >= 22) {
        const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
        type = qFromLittleEndian<quint16>(data + 2);
        if (type == 2) {
            hotX = qFromLittleEndian<quint16>(data + 10);
            hotY = qFromLittleEndian<quint16>(data + 12);
        }
    }
    QPixmap picture;
    // Qt's icon reader takes a cursor file once it is told it holds an icon.
    QByteArray asIcon = bytes;
    if (type == 2 && asIcon.size() >= 22) {
        asIcon[2] = 1;
        asIcon[10] = 1;
        asIcon[11] = 0;
        asIcon[12] = 32;
        asIcon[13] = 0;
    }
    if (!picture.loadFromData(asIcon, "ICO") && !picture.loadFromData(bytes))
        return std::nullopt;
    return QCursor(picture, hotX, hotY);
}
