#pragma once
// The one seeded random source of the process.
#include <cstdint>
#include <random>

namespace fb {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_gen(seed) {}
    /// Restarts the sequence from seed, so a run can be replayed.
    void seed(std::uint64_t seed) { m_gen.seed(seed); }
    /// A uniform integer from a to b, both ends included (a > b swaps them).
    int whole(int a, int b);
    /// A uniform real from a to b, both ends included (a > b swaps them).
    float real(float a, float b);

private:
    std::mt19937_64 m_gen;
};

}  // namespace fb
