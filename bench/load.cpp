// The whole load of a large page: parse, build, first layout and first
// paint of a 5 MB page of the kind documentation CDs carry (headings with
// anchors, paragraphs with links and styles, lists, preformatted examples,
// fonts, entities, comments, a few small tables), generated here with a
// fixed seed.
//
// The same for a real page: Vim's version 8 help from the corpus (2 MB,
// one long preformatted text with many anchors and links), whose heap per
// page byte differs from the generated page's.
//
// Reported: throughput (bytes/second of page text), and the peak heap
// growth during the load per byte of page, counted by the global operator
// new and delete of this program; the caller's page text is allocated before
// the load and not counted. The growth includes the one copy of the page
// the viewer holds while it builds the document (given back before the
// layout), which PeakBeyondTextPerPageByte leaves out. Targets: at least
// 20 MB/s, at most 4 bytes of peak memory per byte of page beyond that copy
// of the text.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "document/SectionList.h"
#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/headless/HeadlessToolkit.h"
#include "viewer/PageView.h"

namespace {

// Heap bytes in use and the most in use since the last reset; the program
// is single-threaded.
long long gInUse = 0;
long long gPeak = 0;

void* Allocate(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (p) {
    gInUse += static_cast<long long>(malloc_usable_size(p));
    gPeak = std::max(gPeak, gInUse);
  }
  return p;
}

// Kept out of line: inlined into a delete of memory from a plain new, the
// free() inside would look to the compiler like a mismatched deallocation.
[[gnu::noinline]] void Release(void* p) {
  if (!p) return;
  gInUse -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

std::string MakePage(size_t size) {
  static const char* const kWords[] = {
      "disc",    "menu",    "install", "setup",  "program", "manual",  "folder", "window",
      "page",    "version", "release", "notes",  "support", "product", "serial", "the",
      "of",      "and",     "to",      "a",      "in",      "is",      "for",    "with",
      "drive",   "files",   "copy",    "update", "system",  "options", "user",   "network",
      "printer", "example", "select",  "button", "dialog",  "click",   "open",   "close"};
  std::mt19937 rnd(1999);
  auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
  auto word = [&] { return std::string(kWords[pick(std::size(kWords))]); };
  std::string page;
  page.reserve(size + 4096);
  page +=
      "<html>\r\n<head>\r\n<title>Product documentation</title>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
      "</head>\r\n<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000CC\">\r\n";
  for (int section = 0; page.size() < size; ++section) {
    page += "<!-- section " + std::to_string(section) + " -->\r\n<h2><a name=\"s" +
            std::to_string(section) + "\">" + word() + " " + word() + "</a></h2>\r\n";
    int paragraphs = 1 + pick(5);
    for (int p = 0; p < paragraphs; ++p) {
      page += "<p>";
      int words = 30 + pick(90);
      for (int w = 0; w < words; ++w) {
        if (w) page += w % 14 == 0 ? "\r\n  " : " ";
        int r = pick(100);
        if (r < 4)
          page += "<b>" + word() + "</b>";
        else if (r < 7)
          page += "<a href=\"page" + std::to_string(pick(400)) + ".htm\">" + word() + " " + word() +
                  "</a>";
        else if (r < 9)
          page += "<i>" + word() + "</i>";
        else if (r < 10)
          page += "<tt>" + word() + "</tt>";
        else if (r < 11)
          page += word() + "&nbsp;&amp;";
        else if (r < 12)
          page += "<font face=\"Arial\" size=2>" + word() + "</font>";
        else
          page += word();
      }
      page += ".</p>\r\n";
    }
    switch (section % 8) {
      case 1:
        page += "<ul>\r\n";
        for (int i = 0, n = 2 + pick(6); i < n; ++i)
          page += "  <li>" + word() + " " + word() + " " + word() + "\r\n";
        page += "</ul>\r\n";
        break;
      case 3:
        page += "<pre>\r\n";
        for (int i = 0, n = 3 + pick(8); i < n; ++i)
          page += "    " + word() + "(" + word() + ", " + std::to_string(pick(1000)) + ");\r\n";
        page += "</pre>\r\n";
        break;
      case 5:
        page += "<ol type=a>\r\n";
        for (int i = 0, n = 2 + pick(5); i < n; ++i)
          page +=
              "<li><a href=\"#s" + std::to_string(pick(section + 1)) + "\">" + word() + "</a>\r\n";
        page += "</ol>\r\n";
        break;
      case 7:
        page += "<table border=1><tr><td>" + word() + "</td><td>" + word() +
                "</td></tr>\r\n<tr><td>" + word() + "</td><td>" + word() + "</td></tr></table>\r\n";
        break;
      default:
        break;
    }
    if (section % 10 == 9)
      page += "<hr>\r\n<center><small>" + word() + " &copy; 1999</small></center>\r\n";
  }
  page += "</body>\r\n</html>\r\n";
  return page;
}

void MeasureLoad(benchmark::State& state, const std::string& page) {
  auto& system = plat::headless::HeadlessSystem::Install();
  auto form = std::make_unique<plat::TForm>();
  form->SetClientSize(800, 600);
  auto view = std::make_unique<TPageView>(form.get());
  view->SetAlign(plat::TAlign::alClient);
  form->Show();
  system.RunPosted();

  long long worstGrowth = 0;
  const long long keptText = static_cast<long long>(page.size()) + 1;
  for (auto _ : state) {
    state.PauseTiming();
    view->ClearDocument();
    system.Render(*form);
    const long long before = gInUse;
    gPeak = before;
    state.ResumeTiming();

    view->ShowDocumentText(page, "");
    system.Render(*form);

    state.PauseTiming();
    worstGrowth = std::max(worstGrowth, gPeak - before);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page.size()));
  state.counters["PageBytes"] = static_cast<double>(page.size());
  state.counters["Blocks"] = view->Document().Count();
  state.counters["PeakBytesPerPageByte"] =
      static_cast<double>(worstGrowth) / static_cast<double>(page.size());
  state.counters["PeakBeyondTextPerPageByte"] =
      static_cast<double>(worstGrowth - keptText) / static_cast<double>(page.size());
}

void BM_LoadPage(benchmark::State& state) { MeasureLoad(state, MakePage(5u << 20)); }

void BM_LoadVimHelp(benchmark::State& state) {
  const std::string path = std::string(TOLVANE_CORPUS_DIR) + "/large/vim-version8.html";
  std::ifstream in(path, std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (page.empty()) {
    state.SkipWithError(("cannot read " + path).c_str());
    return;
  }
  MeasureLoad(state, page);
}

BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadVimHelp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
