/*
 * Builds the file dialog filter entries: each function returns one description and one pattern,
 * each ended by NUL, ready to be joined into a list.
 */
#include "document/file_filters.h"

namespace {

std::string Filter(const char* description, const char* pattern)
{
    std::string out(description);
    // Appending the char keeps an embedded NUL. The result must be passed on with its length,
    // since C-string handling stops at the first NUL.
    out += '\0';
    out += pattern;
    out += '\0';
    return out;
}

} // namespace

std::string SlideFilter() { return Filter("Файлы Pelno QPK (Index.qpk)", "Index.qpk"); }
std::string SettingsFilter() { return Filter("Файлы настроек T44ED (*.dat)", "*.dat"); }
std::string BmpFilter() { return Filter("Файлы рисунков BMP (*.bmp)", "*.bmp"); }
std::string JpgFilter() { return Filter("Файлы рисунков JPG (*.jpg)", "*.jpg"); }
std::string GifFilter() { return Filter("Файлы рисунков GIF (*.gif)", "*.gif"); }
// Several patterns in one entry are separated by semicolons.
std::string EmfFilter() { return Filter("Файлы рисунков EMF (*.emf,*.wmf)", "*.emf;*.wmf"); }
std::string PictureFilter()
{
    return Filter("Файлы рисунков (*.bmp,*.jpg,*.gif,*.emf,*.wmf)", "*.bmp;*.jpg;*.gif;*.emf;*.wmf");
}
