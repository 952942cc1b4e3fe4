// Reading hostile parameter files: never crashes; a file that reads writes back stably and applies to a
// slide without harm.
#include <cstdint>
#include <cstdlib>

#include "document/parameter_file.h"
#include "document/slide_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParameterSet set;
    if (!DecodeParameterFile(data, size, set))
        return 0;
    const auto first = EncodeParameterFile(set);
    ParameterSet again;
    if (!DecodeParameterFile(first.data(), first.size(), again) || EncodeParameterFile(again) != first)
        std::abort();
    TAGame doc(set);
    doc.FileNew(again);
    return 0;
}
