#pragma once
// A small pseudo-random generator of our own (xoshiro256**, seeded by splitmix64), so that a
// seed gives the same numbers with every standard library.

#include <cstdint>

namespace pelko {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) {
        for (auto& word : m_state) word = splitmix64(seed);
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // Uniform in [0, n) for n >= 1: multiply and shift, rejecting the few values that
    // would favour some results.
    std::uint32_t below(std::uint32_t n) {
        std::uint64_t product = std::uint64_t(std::uint32_t(next() >> 32)) * n;
        if (std::uint32_t(product) < n) {
            const std::uint32_t threshold = std::uint32_t(-n) % n;
            while (std::uint32_t(product) < threshold) {
                product = std::uint64_t(std::uint32_t(next() >> 32)) * n;
            }
        }
        return std::uint32_t(product >> 32);
    }

    // Steps `state` and returns the next splitmix64 value.
    static std::uint64_t splitmix64(std::uint64_t& state) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t m_state[4];
};

}  // namespace pelko
