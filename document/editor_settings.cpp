/*
 * Stores the editor's 14 option numbers and 7 folder texts in one file, and turns the options into
 * snap steps. EncodeSettingsFile and DecodeSettingsFile mirror each other: the magic, then one
 * Long array, then the folders in index order. ReadSettingsFile reads the whole file and decodes
 * it. On any failure it falls back to DefaultEditorSettings, which loads the factory values and
 * writes them over path. Writes go through WriteFileSafely, and decoding runs under
 * RefuseWhenOutOfMemory.
 */
#include "document/editor_settings.h"

#include <algorithm>

#include "document/byte_stream.h"
#include "document/paths.h"
#include "document/safe_file.h"
#include "document/variant.h"
#include "document/variant_codec.h"

std::string SettingsFilePath(const std::string& settingsFolder)
{
    return NormalizeFolder(settingsFolder) + kSettingsFileName;
}

EditorSettings FactoryEditorSettings(int32_t keyboardLayout)
{
    // The entries follow ES order. Backdrop, window position, block-add and close confirmations
    // start at 0. The other three confirmations and both grid switches start at 1. The grid steps
    // are 10 by 9 and the distance is 8.
    return {keyboardLayout, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 10, 9, 8};
}

EditorFolders FactoryEditorFolders(const std::string& programFolder)
{
    return FactoryEditorFolders(programFolder, programFolder);
}

EditorFolders FactoryEditorFolders(const std::string& workFolder, const std::string& parameterFolder)
{
    // Slide, background and picture folders start at workFolder. The parameter file is
    // kDefaultParameterFileName in parameterFolder. The two unused entries stay empty.
    return {workFolder, workFolder, workFolder, parameterFolder, kDefaultParameterFileName, "", ""};
}

std::vector<uint8_t> EncodeSettingsFile(const EditorSettings& settings, const EditorFolders& folders)
{
    ByteWriter out;
    WriteMagic(out);
    // The std::array is copied into a vector so the whole settings block is one array value, which
    // the decoder reads back item by item.
    WriteVariant(out, Variant::LongArray(std::vector<int32_t>(settings.begin(), settings.end())));
    for (const std::string& folder : folders)
        WriteTextData(out, folder);
    return out.Take();
}

namespace {

bool DecodeSettings(const uint8_t* data, std::size_t size, EditorSettings& settings, EditorFolders& folders,
                    FileProblem* problem)
{
    ByteReader in(data, size);
    // Results go to locals first, so settings and folders change only after every step has
    // succeeded.
    EditorSettings readSettings{};
    EditorFolders readFolders;
    Variant value;
    bool ok = ReadMagic(in);
    // The offset is taken before ReadVariant, so a bad entry is reported at the start of the
    // stored array and not wherever the reader stopped.
    const std::size_t valueAt = in.Offset();
    if (ok)
        ok = ReadVariant(in, value);
    // Whatever the kind of the stored array, every entry must be there as a 32-bit number.
    for (std::size_t i = 0; ok && i < readSettings.size(); ++i) {
        // Only the first 14 items are read. A longer array is accepted and its surplus ignored; a
        // shorter one fails at its first missing index.
        const std::optional<Variant> item = value.ItemAt(static_cast<int64_t>(i));
        const auto number = item ? item->ToLong() : std::nullopt;
        if (!number) {
            // Recording the failure in the reader makes FromReader below report BadValue at
            // valueAt with this detail.
            in.Fail(ReadFailure::BadValue, valueAt, "settings entry " + std::to_string(i) + " missing or not a number");
            ok = false;
        } else {
            readSettings[i] = *number;
        }
    }
    // The folders are read in the same index order that EncodeSettingsFile writes them.
    for (std::size_t i = 0; ok && i < readFolders.size(); ++i)
        ok = ReadTextData(in, readFolders[i]);
    // problem is filled on success too, and then it reports no problem.
    if (problem)
        *problem = FileProblem::FromReader(in);
    if (!ok)
        return false;
    settings = readSettings;
    folders = std::move(readFolders);
    return true;
}

} // namespace

bool DecodeSettingsFile(const uint8_t* data, std::size_t size, EditorSettings& settings, EditorFolders& folders,
                        FileProblem* problem)
{
    return RefuseWhenOutOfMemory(problem, [&] { return DecodeSettings(data, size, settings, folders, problem); });
}

bool WriteSettingsFile(const std::string& path, const EditorSettings& settings, const EditorFolders& folders)
{
    return WriteFileSafely(path, EncodeSettingsFile(settings, folders));
}

bool DefaultEditorSettings(const std::string& path, EditorSettings& settings, EditorFolders& folders,
                           const EditorFolders& factoryFolders, int32_t keyboardLayout)
{
    settings = FactoryEditorSettings(keyboardLayout);
    folders = factoryFolders;
    return WriteSettingsFile(path, settings, folders);
}

bool ReadSettingsFile(const std::string& path, EditorSettings& settings, EditorFolders& folders,
                      const EditorFolders& factoryFolders, int32_t keyboardLayout)
{
    std::vector<uint8_t> bytes;
    // DecodeSettingsFile is called without a problem pointer here, so the reason for a failure is
    // not kept.
    if (ReadWholeFile(path, bytes) && DecodeSettingsFile(bytes.data(), bytes.size(), settings, folders))
        return true;
    // Any read or decode failure, whatever the file holds, is replaced on disk by the factory
    // values. The write result is ignored, and false tells the caller the values did not come from
    // the file.
    DefaultEditorSettings(path, settings, folders, factoryFolders, keyboardLayout);
    return false;
}

GridSteps UpdateGridSteps(const EditorSettings& settings)
{
    GridSteps steps;
    // With the grid off, the default steps of 1 are returned, so no axis snaps.
    if (settings[ES::UseGrid] == 0)
        return steps;
    // A step of 0 (the dialog allows it) or a negative one from a damaged file means no snapping on that
    // axis rather than a division by zero in the pointer code.
    const int32_t x = std::max<int32_t>(1, settings[ES::GridX]);
    const int32_t y = std::max<int32_t>(1, settings[ES::GridY]);
    steps.GridX = x;
    steps.GridY = y;
    // Example with the factory values: UseGrid and UseHintGrid are 1, so all four steps become 10
    // and 9. With UseHintGrid at 0 the hint steps stay 1.
    if (settings[ES::UseHintGrid] != 0) {
        steps.HintGridX = x;
        steps.HintGridY = y;
    }
    return steps;
}
