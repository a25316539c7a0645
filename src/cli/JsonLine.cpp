/*
 * Builds one JSON object at a time in a reused RapidJSON buffer. The first field after a finish
 * clears the buffer and opens a new object, and each field adds a key and a value. Finish closes
 * the object, adds a line feed and returns a view that is valid until the next field clears the
 * buffer.
 */
#include "cli/JsonLine.h"

void JsonLine::key(const char *name)
{
    if (!m_open) {
        m_buffer.Clear();
        m_writer.Reset(m_buffer);
        m_writer.StartObject();
        m_open = true;
    }
    m_writer.Key(name);
}

JsonLine &JsonLine::field(const char *name, QStringView value)
{
    key(name);
    // The byte array is grown for the worst case, then cut to what the encoder wrote.
    m_utf8.resize(m_encode.requiredSpace(value.size()));
    m_utf8.truncate(m_encode.appendToBuffer(m_utf8.data(), value) - m_utf8.constData());
    m_writer.String(m_utf8.constData(), rapidjson::SizeType(m_utf8.size()), true);
    return *this;
}

JsonLine &JsonLine::field(const char *name, std::string_view utf8)
{
    key(name);
    m_writer.String(utf8.data(), rapidjson::SizeType(utf8.size()), true);
    return *this;
}

JsonLine &JsonLine::field(const char *name, qint64 value)
{
    key(name);
    m_writer.Int64(value);
    return *this;
}

QByteArrayView JsonLine::finish()
{
    m_writer.EndObject();
    m_buffer.Put('\n');
    m_open = false;
    return {m_buffer.GetString(), qsizetype(m_buffer.GetSize())};
}
