#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/file_problem.h"

// The editor's own options (confirmations, snapping grid, backdrop, keyboard layout, window position)
// and the folders it last used, kept in "T44ED.dat" in the settings folder (the program folder, or the
// user's configuration folder for an installed copy).
using EditorSettings = std::array<int32_t, 14>;
using EditorFolders = std::array<std::string, 7>;

// What each EditorSettings entry holds.
namespace ES {
inline constexpr int KeyboardLayout = 0; // layout active at the last exit
inline constexpr int BackdropShown = 1;
inline constexpr int WindowLeft = 2;     // twips
inline constexpr int WindowTop = 3;      // twips
inline constexpr int AskBlockAdd = 4;
inline constexpr int AskBlockDelete = 5;
inline constexpr int AskLabelAdd = 6;
inline constexpr int AskLabelDelete = 7;
inline constexpr int AskClose = 8;
inline constexpr int UseGrid = 9;
inline constexpr int UseHintGrid = 10;   // snap the single items too
inline constexpr int GridX = 11;         // 0..64
inline constexpr int GridY = 12;         // 0..64
inline constexpr int Distance = 13;      // distance of the distribute dialog
} // namespace ES

// What each EditorFolders entry holds; entries 5 and 6 are unused (empty).
namespace EF {
inline constexpr int SlideFolder = 0;       // the last slide folder
inline constexpr int BackgroundFolder = 1;  // the last background picture folder
inline constexpr int PictureFolder = 2;     // the last element picture folder
inline constexpr int ParameterFolder = 3;   // the folder of the current parameter file
inline constexpr int ParameterFile = 4;     // its file name
} // namespace EF

inline constexpr const char* kSettingsFileName = "T44ED.dat";
inline constexpr const char* kDefaultParameterFileName = "Default.dat";

// The settings file of a settings folder (a separator is added when the folder lacks one).
std::string SettingsFilePath(const std::string& settingsFolder);

// Factory values; keyboardLayout is the layout active now (entry 0).
EditorSettings FactoryEditorSettings(int32_t keyboardLayout);
EditorFolders FactoryEditorFolders(const std::string& programFolder);
// The slide and picture folders start at workFolder; the parameter file lies in parameterFolder.
EditorFolders FactoryEditorFolders(const std::string& workFolder, const std::string& parameterFolder);

// File bytes: magic, the settings as one array of Long, the seven folders as bare texts.
std::vector<uint8_t> EncodeSettingsFile(const EditorSettings& settings, const EditorFolders& folders);
// False (and the two outputs untouched) for anything but a whole settings file; problem says why.
bool DecodeSettingsFile(const uint8_t* data, std::size_t size, EditorSettings& settings, EditorFolders& folders,
                        FileProblem* problem = nullptr);

// Writes both to path safely (temporary file, then rename); false when that fails.
bool WriteSettingsFile(const std::string& path, const EditorSettings& settings, const EditorFolders& folders);

// Factory values, then written to path. The write result is returned; the values hold either way.
bool DefaultEditorSettings(const std::string& path, EditorSettings& settings, EditorFolders& folders,
                           const EditorFolders& factoryFolders, int32_t keyboardLayout);

// Fills both from the file at path. A missing, foreign or damaged file gives the factory values,
// written at once over it (DefaultEditorSettings). True when the file was read as it was.
bool ReadSettingsFile(const std::string& path, EditorSettings& settings, EditorFolders& folders,
                      const EditorFolders& factoryFolders, int32_t keyboardLayout);

// Snap steps of pointer manipulation: all 1 while snapping is off; the single items snap to the grid
// only when entry 10 is set too.
struct GridSteps {
    int32_t GridX = 1;
    int32_t GridY = 1;
    int32_t HintGridX = 1;
    int32_t HintGridY = 1;
    friend bool operator==(const GridSteps&, const GridSteps&) = default;
};
GridSteps UpdateGridSteps(const EditorSettings& settings);
