#pragma once
// The data generators' random numbers: SplitMix64, so that the same starting value
// gives the same file with any standard library.

#include <cstdint>

namespace erp::db {

class Random {
public:
    explicit Random(std::uint64_t start) : m_state(start) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // lo..hi, both included.
    std::int64_t between(std::int64_t lo, std::int64_t hi)
    {
        return lo + std::int64_t(next() % std::uint64_t(hi - lo + 1));
    }
    bool chance(double p) { return double(next() >> 11) * (1.0 / 9007199254740992.0) < p; }

private:
    std::uint64_t m_state;
};

} // namespace erp::db
