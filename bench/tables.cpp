// Tables: the whole load (parse, build, first layout, first paint) of the
// shared corpus's concatenation of ten real table-heavy pages, in bytes per
// second (target: at least 20 MB/s, as for plain pages); the load of one
// table of 1,000 and of 10,000 rows of the same content (target: time per
// row within 1.5x of each other, reported as the "PerRow" counter); and
// the load of the same text inside tables nested 1, 10 and 30 deep
// (target: 30 deep within 3x of 1 deep).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/BenchSupport.h"
#include "document/SectionList.h"
#include "viewer/PageView.h"

namespace {

using Viewer = bench::PageWindow;

// Loads page once per iteration; the clearing before is not timed.
void TimeLoads(benchmark::State& state, const std::string& page) {
  Viewer v;
  for (auto _ : state) {
    state.PauseTiming();
    v.view->ClearDocument();
    v.system.Render(*v.form);
    state.ResumeTiming();
    v.view->ShowDocumentText(page, "");
    v.system.Render(*v.form);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page.size()));
  state.counters["DocumentHeight"] = v.view->DocumentHeight;
}

void BM_LoadTableHeavyPages(benchmark::State& state) {
  std::ifstream in(std::string(TOLVANE_CORPUS_DIR) + "/large/concat-tables.html", std::ios::binary);
  if (!in) {
    state.SkipWithError("no concat-tables.html in the shared corpus");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  TimeLoads(state, text.str());
}
BENCHMARK(BM_LoadTableHeavyPages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::string page = "<table border=1 cellpadding=2>";
  for (int r = 0; r < rows; ++r)
    page += "<tr><td>Row " + std::to_string(r) +
            "</td><td><a href=\"setup.exe\">Install</a> the programs</td><td align=right>" +
            std::to_string(r * 7) + " KB</td></tr>\n";
  page += "</table>";
  TimeLoads(state, page);
  state.counters["PerRow"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// One row shows the fixed cost of a load (window, first paint) that the
// per-row figures of the small table carry.
BENCHMARK(BM_LoadRows)->Arg(1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadNested(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += "Words of the menu page, with <b>some bold</b> and <a href=x.htm>a link</a>. ";
  std::string page;
  for (int i = 0; i < depth; ++i) page += "<table border=1 width=100%><tr><td>";
  page += text;
  for (int i = 0; i < depth; ++i) page += "</td></tr></table>";
  TimeLoads(state, page);
}
BENCHMARK(BM_LoadNested)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
