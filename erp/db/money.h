#pragma once
// Money is exact to the cent: amounts are kept as two-place numbers in the
// movement rows and as integer cents in the daily totals, and turned into
// currency only at the edge.

#include <cmath>
#include <cstdint>

namespace erp::db {

inline std::int64_t toCents(double value) { return std::llround(value * 100.0); }
inline double fromCents(std::int64_t cents) { return double(cents) / 100.0; }

} // namespace erp::db
