/*
 * Builds the names and paths of a slide's picture files. A name is a letter plus the block and the
 * episode, each padded to two digits; a path is the slide file's folder followed by that name.
 * Every path is empty while the slide has no path.
 */
#include "document/slide_document.h"

#include "document/paths.h"

namespace {

// At least two digits, as the player names its pictures (block 3, episode 12: "0312").
std::string TwoDigits(int n)
{
    // Widened before negating, so the most negative int does not overflow. Examples: 3 gives "03",
    // 12 gives "12", -3 gives "-03".
    std::string digits = std::to_string(n < 0 ? -static_cast<int64_t>(n) : n);
    if (digits.size() < 2)
        digits.insert(0, "0");
    return n < 0 ? "-" + digits : digits;
}

} // namespace

std::string TAGame::SubPath() const
{
    // Either slash counts as a separator. A path without one gives an empty folder.
    const size_t slash = data_.SlidePath.find_last_of("/\\");
    if (slash == std::string::npos)
        return {};
    return NormalizeFolder(data_.SlidePath.substr(0, slash + 1));
}

std::string TAGame::PGroundName() { return "S0000"; }
std::string TAGame::PQuestName(int block, int episode) { return "Q" + TwoDigits(block) + TwoDigits(episode); }
std::string TAGame::PAnserName(int block, int episode) { return "A" + TwoDigits(block) + TwoDigits(episode); }

std::string TAGame::PGroundPath() const
{
    // Empty for a slide never saved, since there is no folder yet.
    return data_.SlidePath.empty() ? std::string() : SubPath() + PGroundName();
}

std::string TAGame::PQuestPath(int block, int episode) const
{
    return data_.SlidePath.empty() ? std::string() : SubPath() + PQuestName(block, episode);
}

std::string TAGame::PAnserPath(int block, int episode) const
{
    return data_.SlidePath.empty() ? std::string() : SubPath() + PAnserName(block, episode);
}
