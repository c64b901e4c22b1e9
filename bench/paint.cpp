// Painting a laid-out page: a full repaint of an 800 x 600 view (off-screen
// paint and copy, no layout), a one-line scroll, and hovering over links.
// Scrolling and hovering must never lay the page out again; the benchmark
// stops with an error when they do.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "document/SectionList.h"
#include "tests/support/LinkLocator.h"
#include "viewer/PageView.h"

namespace {

// Each paragraph links to a page numbered after it, page0.htm to page399.htm, so that a benchmark
// can find one particular link by its address.
std::string TextHeavyPage() {
  std::string page = "<h1>Reference manual</h1>";
  for (int p = 0; p < 400; ++p) {
    page += "<p>Paragraph " + std::to_string(p) +
            " of the manual explains <b>one thing</b> at a time, with <i>words</i> in several "
            "styles, a <a href=\"page" + std::to_string(p) + ".htm\">link to more</a>, and "
            "enough ordinary text to fill two or three lines of a window that is eight hundred "
            "pixels wide.</p>";
  }
  return page;
}

// A window with the page already loaded and rendered once. The settings go in before the text is
// shown, and the closing Render gets the first layout and paint done here, before any timed loop
// starts.
struct View : bench::PageWindow {
  View() : PageWindow(Size::Outer) {
    bench::UseMenuSettings(*view);
    view->ShowDocumentText(TextHeavyPage(), "");
    system.Render(*form);
  }
};

void BM_FullRepaint(benchmark::State& state) {
  View v;
  for (auto _ : state) {
    // Marks the whole panel as needing paint, so that the Render below has a full repaint to do in
    // each iteration.
    v.view->PaintPanel().Invalidate();
    benchmark::DoNotOptimize(v.system.Render(*v.form).Pixels().data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_ScrollOneLine(benchmark::State& state) {
  View v;
  v.view->SetFocus();
  // Taken after the constructor's render, so the first layout is not counted as one caused by
  // scrolling.
  int layouts = v.view->Document().LayoutCount;
  for (auto _ : state) {
    // Down moves on until less than about a window height is left, then Home jumps back to the
    // top. The margin of 700 exceeds the 600-pixel view, so the limit is reached before scrolling
    // runs out and Down would stop moving anything.
    int key = v.view->VerticalPosition() >= v.view->DocumentHeight - 700 ? plat::Key::Home
                                                                          : plat::Key::Down;
    v.system.PressKey(*v.form, key);
    v.system.Render(*v.form);
  }
  if (v.view->Document().LayoutCount != layouts) state.SkipWithError("scrolling laid the page out");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollOneLine)->Unit(benchmark::kMillisecond);

void BM_HoverOverLinks(benchmark::State& state) {
  View v;
  // Looked up once before the loop; the points stay valid because nothing scrolls the view in
  // between.
  auto a = testing_support::LinkPoint(*v.view, "page0.htm");
  auto b = testing_support::LinkPoint(*v.view, "page1.htm");
  if (!a || !b) {
    state.SkipWithError("links not found");
    return;
  }
  int layouts = v.view->Document().LayoutCount;
  bool flip = false;
  for (auto _ : state) {
    // The flag flips before it is tested, so the pointer goes to the first link, then the second,
    // and so on. Every move therefore lands on a different link from the last.
    plat::TPoint p = (flip = !flip) ? *a : *b;
    v.system.MouseMove(*v.form, p.X, p.Y);
    v.system.Render(*v.form);
  }
  if (v.view->Document().LayoutCount != layouts) state.SkipWithError("hovering laid the page out");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HoverOverLinks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
