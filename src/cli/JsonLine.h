#pragma once

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>

#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

// JSON objects, one a line, written by RapidJSON: every string escaped as JSON requires (quotes,
// backslashes and control characters), everything else as UTF-8. Reused from line to line.
class JsonLine
{
public:
    JsonLine &field(const char *key, QStringView value);
    // Text that is valid UTF-8 already.
    JsonLine &field(const char *key, std::string_view utf8);
    JsonLine &field(const char *key, qint64 value);
    // The object so far, closed, with its line feed; the next field starts a new object.
    QByteArrayView finish();

private:
    void key(const char *name);

    rapidjson::StringBuffer m_buffer;
    rapidjson::Writer<rapidjson::StringBuffer> m_writer{m_buffer};
    bool m_open = false;
    QStringEncoder m_encode{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_utf8;
};
