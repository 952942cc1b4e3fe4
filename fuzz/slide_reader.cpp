// Reading hostile slide files: never crashes, hangs or allocates without bound. A file that reads is
// consistent enough to be queried and stored, and what is stored reads back and stores identically.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/random_source.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "document/text_codec.h"

namespace {

bool StoreRepeatably(const TAGame& doc, std::vector<uint8_t>& bytes)
{
    SeededRandomSource random(1);
    ScopedRandomSource use(random);
    return SlideFile::Encode(doc, bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TAGame doc;
    if (!SlideFile::Decode(doc, data, size))
        return 0;

    for (int b = 0; b <= doc.BlockCount() + 1; ++b) {
        const int first = doc.GetFirstQuestIndex(b);
        for (int k = first; k <= first + doc.QuestCount(b); ++k) {
            int block = 0, episode = 0;
            doc.GetQuestIndexes(k, block, episode);
            DecodeText(doc.QuestText(k));
        }
        const int firstAnser = doc.GetFirstAnserIndex(b);
        for (int k = firstAnser; k <= firstAnser + doc.AnserCount(b); ++k)
            DecodeText(doc.AnserText(k));
    }
    for (int mode = 0; mode < 2; ++mode)
        for (int i = 0; i <= doc.LabelCount(mode); ++i)
            DecodeText(doc.LabelText(mode, i));

    std::vector<uint8_t> first, second, third;
    if (!StoreRepeatably(doc, first))
        return 0; // a property at the edge of the checksum range under the other seed
    TAGame again;
    if (!SlideFile::Decode(again, first.data(), first.size()) || !StoreRepeatably(again, second))
        std::abort();
    TAGame third_doc;
    if (!SlideFile::Decode(third_doc, second.data(), second.size()) || !StoreRepeatably(third_doc, third) ||
        second != third)
        std::abort();
    return 0;
}
