// Image maps under a moving mouse: a picture of 760 x 560 whose map holds
// 1,000 areas (rectangles, circles and diamonds in a 40 x 25 grid, in
// source order from the top-left). One iteration is one mouse move of the
// viewer over the picture (hit test, cursor and hint); the pointer walks a
// zigzag over the whole picture, so early, late and missed areas all come.
// BM_MapHitArea times the map's own search at its worst: a point that no
// area holds, so every one of the 1,000 areas is asked.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "images/MapItem.h"
#include "viewer/PageView.h"

namespace {

constexpr int kColumns = 40, kRows = 25, kCellW = 19, kCellH = 22;

// The AREA tags of the grid; cell i is a rectangle, a circle or a diamond.
std::vector<std::string> AreaTags() {
  std::vector<std::string> tags;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      int x = col * kCellW, y = row * kCellH, i = row * kColumns + col;
      std::string href = "item" + std::to_string(i) + ".exe";
      std::string coords;
      std::string shape;
      switch (i % 3) {
        case 0:
          shape = "rect";
          coords = std::to_string(x + 1) + "," + std::to_string(y + 1) + "," +
                   std::to_string(x + kCellW - 2) + "," + std::to_string(y + kCellH - 2);
          break;
        case 1:
          shape = "circle";
          coords = std::to_string(x + kCellW / 2) + "," + std::to_string(y + kCellH / 2) + ",8";
          break;
        default:
          shape = "poly";
          coords = std::to_string(x + kCellW / 2) + "," + std::to_string(y) + "," +
                   std::to_string(x + kCellW) + "," + std::to_string(y + kCellH / 2) + "," +
                   std::to_string(x + kCellW / 2) + "," + std::to_string(y + kCellH) + "," +
                   std::to_string(x) + "," + std::to_string(y + kCellH / 2);
      }
      tags.push_back("<area shape=" + shape + " coords=\"" + coords + "\" href=\"" + href + "\">");
    }
  return tags;
}

using Window = bench::PageWindow;

void BM_MapMouseMove(benchmark::State& state) {
  Window window;
  std::string html = "<img src=menu.bmp width=760 height=560 border=0 usemap=#grid><map name=grid>";
  for (const std::string& tag : AreaTags()) html += tag;
  html += "</map>";
  window.view->ShowDocumentText(html, "");
  window.system.Render(*window.form);
  int hints = 0;
  window.view->OnHotSpotCovered = [&](TPageView*, const std::string&) { ++hints; };
  // A zigzag of 8-pixel steps over the client area, rows 7 pixels apart.
  int x = 0, y = 0, step = 8;
  for (auto _ : state) {
    window.system.MouseMove(*window.form, x, y);
    x += step;
    if (x >= 790 || x < 0) {
      step = -step;
      x += step;
      y = (y + 7) % 590;
    }
  }
  state.counters["hint_changes"] = benchmark::Counter(hints, benchmark::Counter::kAvgIterations);
}

void BM_MapHitArea(benchmark::State& state) {
  TMapItem map;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      TAttributeList attributes;
      int x = col * kCellW, y = row * kCellH;
      attributes.Add(haHref, "a.exe", 0);
      if ((row + col) % 2) attributes.Add(haShape, "poly", 0);
      attributes.Add(haCoords,
                     (row + col) % 2
                         ? std::to_string(x) + "," + std::to_string(y) + "," +
                               std::to_string(x + 10) + "," + std::to_string(y) + "," +
                               std::to_string(x) + "," + std::to_string(y + 10)
                         : std::to_string(x) + "," + std::to_string(y) + "," +
                               std::to_string(x + 5) + "," + std::to_string(y + 5),
                     0);
      map.AddArea(attributes);
    }
  std::unique_ptr<TUrlTarget> link;
  for (auto _ : state) {
    bool found = map.HitArea(kColumns * kCellW - 1, kRows * kCellH - 1, link);
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK(BM_MapMouseMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapHitArea)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
