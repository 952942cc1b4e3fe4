/*
 * Makes a folder path ready for appending a file name by unifying slashes.
 */
#include "document/paths.h"

std::string NormalizeFolder(const std::string& path)
{
    if (path.empty())
        return path;
    std::string out = path;
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    if (out.back() != '/')
        out += '/';
    return out;
}
