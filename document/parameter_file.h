#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/editor_settings.h"
#include "document/file_problem.h"
#include "document/parameter_set.h"

class TAGame;

// Parameter files ("Default.dat" and others): the magic, then the nine parameter arrays as values in
// the order Quest, Anser, Defis, Infis, Title, Label, Hint, Frame, Slide. No checksums.

// NormalizeFolder(folders[EF::ParameterFolder]) + folders[EF::ParameterFile].
std::string ParameterFilePath(const EditorFolders& folders);

std::vector<uint8_t> EncodeParameterFile(const ParameterSet& set);
// Each array is taken as stored, whatever its length and element kinds; a value that is not an array,
// a wrong magic or too few bytes give false with set untouched.
bool DecodeParameterFile(const uint8_t* data, std::size_t size, ParameterSet& set, FileProblem* problem = nullptr);

// Writes safely (temporary file, then rename); false when that fails.
bool WriteParameterFile(const std::string& path, const ParameterSet& set);

// The factory set, written to path. The write result is returned; set holds the factory values either way.
bool ResetParameterFile(const std::string& path, ParameterSet& set);

// Loads set from path. A missing or damaged file gives the factory set, written at once to path; a file
// that is not a parameter file at all (another magic, unreadable) also gives the factory set but is left
// untouched. True when the file was read as it was.
bool ReadParameterFile(const std::string& path, ParameterSet& set);

// Copies the slide's properties into set (elements the slide does not feed keep their values), then
// writes set to path. Returns the write result.
bool ParametersFromSlide(const TAGame& doc, ParameterSet& set, const std::string& path);

// Reads set from path (ReadParameterFile), then copies it into the slide through its setters, so the
// slide's Saved flag changes only where a value does.
void ParametersToSlide(TAGame& doc, ParameterSet& set, const std::string& path);
