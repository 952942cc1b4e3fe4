#pragma once
#include <string>

// Filter texts for the file dialogs (UTF-8): a description, NUL, a pattern, NUL. Lists are built
// by joining them; the picture dialogs end their list with one more NUL.
std::string SlideFilter();
std::string SettingsFilter();
std::string BmpFilter();
std::string JpgFilter();
std::string GifFilter();
std::string EmfFilter();
std::string PictureFilter();
