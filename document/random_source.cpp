/*
 * Supplies random numbers from a process-wide current source, falling back to a built-in
 * xoshiro256** generator. SplitMix expands the seed into its four state words, and Uniform draws
 * by rejection so every value in lo..hi is equally likely.
 */
#include "document/random_source.h"

#include <random>

namespace {

uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

RandomSource* g_current = nullptr;

} // namespace

SeededRandomSource::SeededRandomSource(uint64_t seed)
{
    // Zero asks for a fresh seed, so a repeatable sequence needs a nonzero seed.
    if (seed == 0) {
        std::random_device device;
        seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    for (uint64_t& s : state_)
        s = SplitMix(seed);
}

// xoshiro256**: small, fast and the same on every platform, unlike the std distributions.
int64_t SeededRandomSource::Uniform(int64_t lo, int64_t hi)
{
    if (hi <= lo)
        return lo;
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
    // Rejects the top remainder. For span 6, UINT64_MAX % 6 is 3, so the four highest results are
    // redrawn. A span of 0 means the full 64-bit range, and any result is taken as it is.
    const uint64_t limit = span == 0 ? 0 : UINT64_MAX - UINT64_MAX % span;
    for (;;) {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        if (span == 0)
            return static_cast<int64_t>(result);
        if (result < limit)
            return static_cast<int64_t>(static_cast<uint64_t>(lo) + result % span);
    }
}

RandomSource& CurrentRandomSource()
{
    static SeededRandomSource builtIn;
    return g_current ? *g_current : builtIn;
}

RandomSource* SetCurrentRandomSource(RandomSource* source)
{
    RandomSource* previous = g_current;
    g_current = source;
    return previous;
}
