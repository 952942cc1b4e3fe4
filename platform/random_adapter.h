#pragma once
#include "document/random_source.h"

namespace platform {

// The document's random source drawing from platform::services().random(), so that an
// installed double also steers text keys and identifiers.
class ServicesRandomSource : public RandomSource {
public:
    int64_t Uniform(int64_t lo, int64_t hi) override;
};

// Makes the document draw from the platform services; call once at start.
void InstallServicesRandomSource();

}  // namespace platform
