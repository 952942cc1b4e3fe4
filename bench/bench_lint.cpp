// The slide checklist grows with the slide, not with its square: slides of N blocks (one question and
// one answer each, every element piled on the same place, every picture missing: the most problems a
// slide can give) for N = 100 .. 10 000; Google Benchmark fits the complexity. Also the checklist of a
// large DEFIS slide (100 blocks × 30 answers) against decoding every text of it once ("x_decode").
#include "bench/bench_timing.h"

#include "document/properties.h"
#include "document/slide_document.h"
#include "document/slide_lint.h"
#include "document/text_codec.h"

namespace {

TAGame PiledSlide(int blocks)
{
    TAGame doc;
    doc.SetCProp(CP::Algorithm, GameType::A);
    for (int b = 0; b < blocks; ++b) {
        const int block = doc.BlockAdd();
        doc.WriteQuestPos(doc.QuestAdd(block), 300, 200, 60, 40);
        doc.WriteAnserPos(doc.AnserAdd(block), 310, 210, 60, 40);
    }
    return doc;
}

void BM_LintPiledBlocks(benchmark::State& state)
{
    const TAGame doc = PiledSlide(int(state.range(0)));
    size_t problems = 0;
    for (auto _ : state)
        problems = LintSlide(doc, "").size();
    state.counters["problems"] = double(problems);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LintPiledBlocks)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);

TAGame LargeDefisSlide()
{
    TAGame doc;
    doc.SetCProp(CP::Algorithm, GameType::Defis);
    doc.SetCProp(CP::QuestType, 1);
    for (int b = 0; b < 100; ++b) {
        const int block = doc.BlockAdd();
        doc.SetQuestText(doc.QuestAdd(block), "Расставьте по порядку " + std::to_string(b));
        for (int a = 0; a < 30; ++a)
            doc.SetAnserText(doc.AnserAdd(block), "ответ номер " + std::to_string(a));
        doc.WriteQuestPos(block, 10 + b, 10 + b, 200, 27);
    }
    return doc;
}

void BM_LintLargeDefis(benchmark::State& state)
{
    const TAGame doc = LargeDefisSlide();
    const double decodeNs = bench::NanosPerCall([&doc] {
        size_t length = 0;
        const int quests = doc.GetQuestNumber(), ansers = doc.GetAnserNumber();
        for (int q = 1; q <= quests; ++q)
            length += DecodeText(doc.QuestText(q)).size();
        for (int a = 1; a <= ansers; ++a)
            length += DecodeText(doc.AnserText(a)).size();
        benchmark::DoNotOptimize(length);
    });
    bench::RunAgainstBaseline(state, "x_decode", decodeNs, [&doc] { benchmark::DoNotOptimize(LintSlide(doc, "")); });
}
BENCHMARK(BM_LintLargeDefis)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
