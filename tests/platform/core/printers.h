#pragma once
// Lets GoogleTest print the platform's values as text in failure messages.

#include "platform/core/datetime.h"
#include "platform/core/variant.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace platform {
inline void PrintTo(const DateTime &d, std::ostream *os)
{
    *os << d.toIsoString().toStdString() << " (" << d.days() << ')';
}

inline void PrintTo(const Variant &v, std::ostream *os)
{
    *os << v.debugString().toStdString();
}
} // namespace platform
