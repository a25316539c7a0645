/*
 * Turns any exception into error-box text: a Failure gives its own description, and an allocation
 * failure gives a fixed message.
 */
#include "platform/Failure.h"

#include <new>

QString describeFailure(const std::exception &error)
{
    if (const auto *failure = dynamic_cast<const Failure *>(&error))
        return failure->description();
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return QStringLiteral("Out of memory");
    return QString::fromLocal8Bit(error.what());
}
