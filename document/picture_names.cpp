#include "document/picture_names.h"
#include "document/slide_document.h"

#include <charconv>

namespace {

// A number as the picture names write it: at least two digits, no sign. -1 when the text is
// not such a number (so "5", "007" and "0100" with a needless zero never match).
int NameNumber(std::string_view digits)
{
    if (digits.size() < 2 || digits.size() > 9 || (digits.size() > 2 && digits[0] == '0'))
        return -1;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return -1;
    return value;
}

// Block and position digits run together, so every split that gives two valid numbers is tried.
bool NamesElement(const TAGame& slide, char kind, std::string_view digits)
{
    for (size_t split = 2; split + 2 <= digits.size(); ++split) {
        const int block = NameNumber(digits.substr(0, split));
        const int episode = NameNumber(digits.substr(split));
        if (block < 1 || episode < 1 || block > slide.BlockCount())
            continue;
        const int count = kind == 'Q' ? slide.QuestCount(block) : slide.AnserCount(block);
        if (episode <= count)
            return true;
    }
    return false;
}

}  // namespace

bool IsSlidePictureName(const TAGame& slide, const std::string& fileName)
{
    const std::string_view stem = std::string_view(fileName).substr(0, fileName.find('.'));
    if (stem == TAGame::PGroundName())
        return true;
    if (stem.size() < 5 || (stem[0] != 'Q' && stem[0] != 'A'))
        return false;
    return NamesElement(slide, stem[0], stem.substr(1));
}
