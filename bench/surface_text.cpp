// Measuring text runs, the inner loop of line breaking: TextRunWidth over
// 100-character runs of mixed text. Reports characters per second.

#include <benchmark/benchmark.h>

#include <string>

#include "document/SharedRoutines.h"
#include "platform/core/Canvas.h"
#include "tests/support/TestGraphics.h"

namespace {

std::string MixedText() {
  std::string text =
      "Insert the disc, then choose Setup (2.4 MB) or read the \"Read me\" file; "
      "caf\xe9 na\xefve \xc0 bient\xf4t! ";
  while (text.size() < 1000) text += text;
  return text;
}

void RunWidths(benchmark::State& state, const plat::TFont& font) {
  testing_support::InstallGraphics();
  plat::Canvas& canvas = plat::Graphics().ScreenCanvas();
  canvas.SetFont(font);
  const std::string text = MixedText();
  constexpr int kRun = 100;
  size_t at = 0;
  TextRunWidth(canvas, text.data(), kRun);  // first use builds the width table
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextRunWidth(canvas, text.data() + at, kRun));
    at = (at + 37) % (text.size() - kRun);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRun);
}

void BM_TextRunWidthSans10(benchmark::State& state) { RunWidths(state, plat::TFont("Arial", 10)); }
BENCHMARK(BM_TextRunWidthSans10);

void BM_TextRunWidthSerifBold14(benchmark::State& state) {
  RunWidths(state, plat::TFont("Times New Roman", 14, plat::clBlack, plat::fsBold));
}
BENCHMARK(BM_TextRunWidthSerifBold14);

// A line layout switches fonts between runs; with the same shapes that must
// stay cheap.
void BM_SetFontSameShapeThenMeasure(benchmark::State& state) {
  testing_support::InstallGraphics();
  plat::Canvas& canvas = plat::Graphics().ScreenCanvas();
  const plat::TFont black("Arial", 10, plat::clBlack), blue("Arial", 10, plat::clBlue);
  const std::string text = MixedText();
  for (auto _ : state) {
    canvas.SetFont(black);
    benchmark::DoNotOptimize(TextRunWidth(canvas, text.data(), 100));
    canvas.SetFont(blue);
    benchmark::DoNotOptimize(TextRunWidth(canvas, text.data() + 100, 100));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 200);
}
BENCHMARK(BM_SetFontSameShapeThenMeasure);

}  // namespace

BENCHMARK_MAIN();
