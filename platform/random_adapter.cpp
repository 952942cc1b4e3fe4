/*
 * Turns the [0, 1) doubles of services().random() into uniform integers for the document's random
 * source, and installs one static instance as the current source.
 */
#include "platform/random_adapter.h"
#include "platform/services.h"
#include <algorithm>
#include <cmath>

namespace platform {

int64_t ServicesRandomSource::Uniform(int64_t lo, int64_t hi)
{
    if (hi <= lo)
        return lo;
    const uint64_t span = uint64_t(hi) - uint64_t(lo);
    // The clamp keeps each draw below 1, so floor(draw * (span + 1)) is at most span: for lo 1 and
    // hi 6, a draw of 0.999 gives floor(5.994) = 5 and the result 6.
    const auto draw = [] { return std::clamp(services().random(), 0.0, std::nextafter(1.0, 0.0)); };
    uint64_t offset;
    if (span < (uint64_t(1) << 52)) {
        offset = uint64_t(std::floor(draw() * double(span + 1)));
    } else {
        // A double carries 53 bits; wider ranges take two draws of 32 bits each.
        const uint64_t high = uint64_t(std::floor(draw() * 4294967296.0));
        const uint64_t low = uint64_t(std::floor(draw() * 4294967296.0));
        offset = (high << 32) | low;
        if (span != UINT64_MAX)
            offset %= span + 1;
    }
    // min keeps a rounded offset inside the range.
    return int64_t(uint64_t(lo) + std::min(offset, span));
}

void InstallServicesRandomSource()
{
    static ServicesRandomSource source;
    SetCurrentRandomSource(&source);
}

}  // namespace platform
