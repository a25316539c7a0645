/*
 * Gives a file's bytes by mapping the whole file when it is not empty and the map succeeds, else
 * by one read from its start into a copy this object owns.
 */
#include "office/package/FileBytes.h"

#include <QFile>

FileBytes::FileBytes(QFile &file) : m_file(file)
{
    const qint64 size = file.size();
    if (size > 0)
        m_mapping = file.map(0, size);
    if (m_mapping) {
        m_data = reinterpret_cast<const char *>(m_mapping);
        m_size = std::size_t(size);
        return;
    }
    file.seek(0);
    m_copy = file.readAll();
    m_data = m_copy.constData();
    m_size = std::size_t(m_copy.size());
}

FileBytes::~FileBytes()
{
    if (m_mapping)
        m_file.unmap(m_mapping);
}
