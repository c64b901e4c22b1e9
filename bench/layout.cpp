// Laying out one long text block: 100,000 words whose font changes every
// few words (sizes, bold, italic, fixed pitch) with links among them, as a
// long page of formatted prose. Reports characters per second.
//
// The second benchmark lays the same block out again at another width, as
// a window resize does; it stops with an error if that measures any font
// (metrics must come from the runs, not from the surface).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "document/Fonts.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "markup/TokenObj.h"
#include "platform/core/Canvas.h"
#include "tests/support/TestGraphics.h"

namespace {

constexpr int kWords = 100000;

struct Page {
  std::unique_ptr<TSectionList> doc;
  TSection* block = nullptr;
};

TMyFont PageFont(const TSectionList& doc, int sizeValue, bool fixedPitch, plat::TFontStyles style) {
  TMyFont font;
  font.SizeValue = sizeValue;
  font.FixedPitch = fixedPitch;
  font.SetStyle(style);
  ApplyDocumentFont(font, doc, doc.TextColor);
  return font;
}

// Built once: the text is the same for every run of the benchmarks.
Page& LongPage() {
  static Page page = [] {
    testing_support::InstallGraphics();
    Page p;
    p.doc = std::make_unique<TSectionList>(nullptr);
    TSectionList& doc = *p.doc;
    doc.SetDefaults("Times New Roman", "Courier New", false, plat::clWhite, plat::clRed,
                    plat::clPurple, plat::clBlue, plat::clBlack, 12);
    const TMyFont fonts[] = {
        PageFont(doc, 12, false, 0),
        PageFont(doc, 12, false, plat::fsBold),
        PageFont(doc, 12, false, plat::fsItalic),
        PageFont(doc, 10, true, 0),
        PageFont(doc, 14, false, 0),
        PageFont(doc, 8, false, plat::fsBold),
    };
    auto block = std::make_unique<TSection>(&doc, 0, fonts[0], nullptr, 1);
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) & 0x7FFF;
    };
    TUrlTarget link("chapter.htm", "");
    TokenObj token;
    int source = 0, run = 0;
    bool inLink = false;
    for (int word = 0; word < kWords;) {
      // A run of two to five words in one font; every fifth run is a link.
      int count = 2 + static_cast<int>(next() % 4);
      ++run;
      if (run % 5 == 0) {
        block->BeginLinkRun(true, &doc, fonts[run % 6], &link);
        inLink = true;
      } else if (inLink) {
        block->BeginLinkRun(false, &doc, fonts[run % 6], nullptr);
        inLink = false;
      } else {
        block->BeginFontRun(&doc, fonts[run % 6]);
      }
      for (int i = 0; i < count && word < kWords; ++i, ++word) {
        token.Clear();
        int letters = 2 + static_cast<int>(next() % 9);
        for (int k = 0; k < letters; ++k)
          token.AddChar(static_cast<char>('a' + next() % 26), source++);
        token.AddChar(' ', source++);
        block->AppendText(token, false);
      }
    }
    p.block = block.get();
    doc.AddBlock(std::move(block));
    return p;
  }();
  return page;
}

int LayOut(Page& page, int width) {
  int widest = 0, position = 0;
  return page.doc->LayOut(plat::Graphics().ScreenCanvas(), 0, width, widest, position);
}

void BM_LayOutLongBlock(benchmark::State& state) {
  Page& page = LongPage();
  const int width = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(LayOut(page, width));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * page.block->CharCount);
  state.counters["lines"] = static_cast<double>(page.block->LineRecs.size());
  state.counters["runs"] = page.block->FontRuns.Count();
}
BENCHMARK(BM_LayOutLongBlock)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_LayOutAgainAtAnotherWidth(benchmark::State& state) {
  Page& page = LongPage();
  LayOut(page, 600);
  const int64_t readsBefore = TFontObj::MetricReads();
  int width = 450;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LayOut(page, width));
    width = width == 450 ? 451 : 450;
  }
  const int64_t reads = TFontObj::MetricReads() - readsBefore;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * page.block->CharCount);
  state.counters["font_measurements"] = static_cast<double>(reads);
  if (reads != 0) state.SkipWithError("laying out again measured fonts");
}
BENCHMARK(BM_LayOutAgainAtAnotherWidth)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
