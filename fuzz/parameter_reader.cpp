// Reading hostile parameter files: never crashes; a file that reads holds no more than its size allows,
// writes back stably and applies to a slide without harm.
#include <cstdint>
#include <cstdlib>

#include "document/byte_stream.h"
#include "document/parameter_file.h"
#include "document/slide_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParameterSet set;
    if (!DecodeParameterFile(data, size, set))
        return 0;
    const HeldAmount held = set.Held();
    if (held.elements > ByteReader::ElementBudgetFor(size) || held.textBytes > 3 * size)
        std::abort();
    const auto first = EncodeParameterFile(set);
    ParameterSet again;
    if (!DecodeParameterFile(first.data(), first.size(), again) || EncodeParameterFile(again) != first)
        std::abort();
    TAGame doc(set);
    doc.FileNew(again);
    return 0;
}
