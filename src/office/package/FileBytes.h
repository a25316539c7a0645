#pragma once

#include <QByteArray>

#include <cstddef>
#include <string_view>

class QFile;

// The bytes of an open file, mapped in memory where the system can (pages are read as they are
// touched, and nothing is copied), else read once. The file must stay open while they are used.
class FileBytes
{
public:
    explicit FileBytes(QFile &file);
    ~FileBytes();
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::string_view view() const { return {m_data, m_size}; }

private:
    QFile &m_file;
    uchar *m_mapping = nullptr;
    QByteArray m_copy;
    const char *m_data = nullptr;
    std::size_t m_size = 0;
};
