#include "platform/core/random.h"

#include <utility>

namespace fb {

// Our own mappings from the generator's bits, so a seed gives the same draws with every
// standard library.
int Random::whole(int a, int b) {
    if (a > b) std::swap(a, b);
    std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a)) + 1;
    // Rejection sampling removes the bias of a plain modulo.
    std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    std::uint64_t v;
    do v = m_gen();
    while (v > limit);
    return int(std::int64_t(a) + std::int64_t(v % span));
}

float Random::real(float a, float b) {
    if (a > b) std::swap(a, b);
    // 24 bits, divided by 2^24 - 1, so both ends can be drawn.
    double u = double(m_gen() >> 40) / double((1u << 24) - 1);
    return float(a + (double(b) - a) * u);
}

}  // namespace fb
