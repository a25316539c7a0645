#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

// A failure that rises to the command handler, carrying a description for the error box.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &description)
        : std::runtime_error(description.toStdString()), m_description(description)
    {
    }

    const QString &description() const noexcept { return m_description; }

private:
    QString m_description;
};

// The text the error box shows for any exception.
QString describeFailure(const std::exception &error);
