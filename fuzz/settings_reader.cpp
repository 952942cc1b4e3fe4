// Reading hostile settings files: never crashes; a file that reads holds no more than its size allows and
// writes back stably.
#include <cstdint>
#include <cstdlib>

#include "document/editor_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EditorSettings settings{};
    EditorFolders folders;
    if (!DecodeSettingsFile(data, size, settings, folders))
        return 0;
    std::size_t folderBytes = 0;
    for (const std::string& folder : folders)
        folderBytes += folder.size();
    if (folderBytes > 3 * size)
        std::abort();
    // The first write may normalise (a Boolean 1 becomes -1, a byte without a character becomes "?").
    const auto first = EncodeSettingsFile(settings, folders);
    EditorSettings s2{};
    EditorFolders f2;
    if (!DecodeSettingsFile(first.data(), first.size(), s2, f2) || EncodeSettingsFile(s2, f2) != first)
        std::abort();
    GridSteps steps = UpdateGridSteps(settings);
    if (steps.GridX < 1 || steps.GridY < 1 || steps.HintGridX < 1 || steps.HintGridY < 1)
        std::abort();
    return 0;
}
