// Reading hostile slide files: never crashes, hangs or allocates without bound. A file that reads holds no
// more than its size allows, is consistent enough to be queried and stored, and what is stored reads back
// and stores identically.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/byte_stream.h"
#include "document/random_source.h"
#include "document/slide_document.h"
#include "document/slide_file.h"
#include "document/slide_lint.h"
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
    // Every element the document holds came out of the file's one budget; texts grow at most threefold
    // from single-byte characters to UTF-8.
    const HeldAmount held = doc.Held();
    if (held.elements > ByteReader::ElementBudgetFor(size) || held.textBytes > 3 * size)
        std::abort();

    // The questions and answers are walked by running index. The document's index queries each sum over
    // the blocks, so they are asked only at a bounded number of blocks (and checked against the walk there):
    // a file of thousands of tiny blocks must not make this loop quadratic.
    const int blocks = doc.BlockCount();
    auto sampled = [blocks](int b) { return b <= 4 || b > blocks - 4; };
    auto expectIndexes = [](int block, int episode, int wantBlock, int wantEpisode) {
        if (block != wantBlock || episode != wantEpisode)
            std::abort();
    };
    int questsBefore = 0, ansersBefore = 0;
    for (int b = 1; b <= blocks; ++b) {
        const int quests = doc.QuestCount(b);
        const int ansers = doc.AnserCount(b);
        if (sampled(b)) {
            if (doc.GetFirstQuestIndex(b) != questsBefore || doc.GetFirstAnserIndex(b) != ansersBefore)
                std::abort();
            int block = 0, episode = 0;
            for (int e : {1, quests}) {
                if (e < 1 || e > quests)
                    continue;
                doc.GetQuestIndexes(questsBefore + e, block, episode);
                expectIndexes(block, episode, b, e);
            }
            for (int e : {1, ansers}) {
                if (e < 1 || e > ansers)
                    continue;
                doc.GetAnserIndexes(ansersBefore + e, block, episode);
                expectIndexes(block, episode, b, e);
            }
        }
        for (int e = 1; e <= quests; ++e)
            DecodeText(doc.QuestText(questsBefore + e));
        for (int e = 1; e <= ansers; ++e)
            DecodeText(doc.AnserText(ansersBefore + e));
        questsBefore += quests;
        ansersBefore += ansers;
    }
    if (doc.GetQuestNumber() != questsBefore || doc.GetAnserNumber() != ansersBefore)
        std::abort();
    // The dummy entries and one index past the end of each list.
    for (int k : {0, questsBefore + 1}) {
        int block = 0, episode = 0;
        doc.GetQuestIndexes(k, block, episode);
        DecodeText(doc.QuestText(k));
    }
    for (int k : {0, ansersBefore + 1}) {
        int block = 0, episode = 0;
        doc.GetAnserIndexes(k, block, episode);
        DecodeText(doc.AnserText(k));
    }
    for (int mode = 0; mode < 2; ++mode)
        for (int i = 0; i <= doc.LabelCount(mode); ++i)
            DecodeText(doc.LabelText(mode, i));

    // The checklist names each element a few times at most (picture, text, place, overlap), each block
    // twice, each label once; with no folder it looks at no file.
    const size_t problems = LintSlide(doc, "").size();
    if (problems > 4 * size_t(questsBefore + ansersBefore) + 2 * size_t(blocks) + size_t(doc.LabelCount(0)) +
                       size_t(doc.LabelCount(1)) + 8)
        std::abort();

    std::vector<uint8_t> first, second, third;
    if (!StoreRepeatably(doc, first))
        return 0; // a property at the edge of the checksum range under the other seed
    TAGame again;
    if (!SlideFile::Decode(again, first.data(), first.size()) || !StoreRepeatably(again, second))
        std::abort();
    if (second == first)
        return 0; // the same bytes again: reading and storing them once more would only repeat this round
    TAGame third_doc;
    if (!SlideFile::Decode(third_doc, second.data(), second.size()) || !StoreRepeatably(third_doc, third) ||
        second != third)
        std::abort();
    return 0;
}
