#pragma once
#include <string>

// A folder path ready to have a file name appended: every "\" becomes "/" and a "/" is added
// unless the text ends with one. An empty path stays empty.
std::string NormalizeFolder(const std::string& path);
