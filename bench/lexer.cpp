// Lexing speed: a generated multi-megabyte page of ordinary mark-up (text
// with entities, tags with attributes, comments, line ends) read to hsEof,
// beside a memchr scan of the same bytes for "<" as the floor to compare
// with; and two large real pages from the corpus (a help file that is one
// long preformatted block, and a page of tables), read with the white-space
// modes and script bodies switched as the builder switches them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "parser/HtmlLexer.h"

namespace {

class TBenchLexer : public THtmlLexer {
 public:
  // Reads the page in place, as the builder does: copying megabytes per
  // round would be timed as lexing.
  int64_t ReadAll(const std::string& page) {
    BeginBorrowedText(page);
    int64_t symbols = 0;
    do {
      NextSymbol();
      ++symbols;
      if (Symbol == hsPre || Symbol == hsPreEnd) KeepWhite = Symbol == hsPre;
      if (Symbol == hsNobr || Symbol == hsNobrEnd) NoBreak = Symbol == hsNobr;
      if (Symbol == hsScript || Symbol == hsStyle) {
        TScopedValue<bool> inScript(InScript, true);
        do {
          NextScriptSymbol();
          ++symbols;
        } while (Symbol != hsEof && Symbol != hsScriptEnd && Symbol != hsStyleEnd);
      }
    } while (Symbol != hsEof);
    return symbols;
  }
};

std::string ReadCorpusPage(const char* name) {
  std::ifstream in(std::string(TOLVANE_CORPUS_DIR) + "/large/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A deterministic page of roughly the given size, shaped like the pages of
// a disc menu: tables of cells holding paragraphs, links, fonts and images.
std::string MakePage(size_t size) {
  static const char* const kWords[] = {
      "the",     "disc",   "menu",    "installs", "program", "setup",  "read",   "manual",
      "choose",  "a",      "version", "for",      "Windows", "copy",   "files",  "drive",
      "network", "update", "support", "contents", "page",    "system", "open",   "folder"};
  static const char* const kInline[] = {
      "&amp; ", "&copy; 2024 ", "&eacute;t&eacute; ", "&#8364;10 ", "&nbsp;",
      "<b>important</b> ", "<i>note</i> ", "<br>\r\n"};
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  std::string page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<html><head>"
                     "<title>Disc menu</title></head>\r\n<body bgcolor=\"#FFFFFF\" text=black "
                     "link=\"#000080\">\r\n";
  int section = 0;
  while (page.size() < size) {
    page += "<!-- section " + std::to_string(++section) + " -->\r\n";
    page += "<table width=\"100%\" border=0 cellpadding=4 cellspacing=2>\r\n<tr>";
    for (int cell = 0; cell < 3; ++cell) {
      page += "<td width=33% valign=top bgcolor=\"#E0E8FF\">\r\n<p align=left>";
      for (int sentence = 0; sentence < 4; ++sentence) {
        const uint32_t words = 8 + next(12);
        for (uint32_t w = 0; w < words; ++w) {
          page += kWords[next(std::size(kWords))];
          page += next(8) == 0 ? kInline[next(std::size(kInline))] : " ";
        }
        page += ".\r\n";
      }
      page += "<a href=\"page" + std::to_string(next(100)) + ".htm\" target=_top>More</a> ";
      page += "<font face=\"Arial\" size=-1 color=navy>small print</font>\r\n";
      page += "<img src=\"pics/icon" + std::to_string(next(20)) +
              ".gif\" width=32 height=32 alt=\"icon\" align=left></td>\r\n";
    }
    page += "</tr></table>\r\n";
  }
  page += "</body></html>\r\n";
  return page;
}

const std::string& Page() {
  static const std::string page = MakePage(4 << 20);
  return page;
}

// Reads the page whole for every iteration.
void LexRepeatedly(benchmark::State& state, const std::string& page) {
  TBenchLexer lexer;
  int64_t symbols = 0;
  for (auto _ : state) {
    symbols = lexer.ReadAll(page);
    benchmark::DoNotOptimize(symbols);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
  state.counters["symbols"] = static_cast<double>(symbols);
}

void BM_LexPage(benchmark::State& state) {
  const std::string& page = Page();
  LexRepeatedly(state, page);
}
BENCHMARK(BM_LexPage)->Unit(benchmark::kMillisecond);

// Arg 0: vim-version8.html, arg 1: concat-tables.html.
void BM_LexLargePage(benchmark::State& state) {
  static const std::string pages[] = {ReadCorpusPage("vim-version8.html"),
                                      ReadCorpusPage("concat-tables.html")};
  const std::string& page = pages[state.range(0)];
  if (page.empty()) {
    state.SkipWithError("page missing from the corpus");
    return;
  }
  state.SetLabel(state.range(0) == 0 ? "vim-version8" : "concat-tables");
  LexRepeatedly(state, page);
}
BENCHMARK(BM_LexLargePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MemchrLessThan(benchmark::State& state) {
  const std::string& page = Page();
  for (auto _ : state) {
    int64_t count = 0;
    const char* p = page.data();
    const char* end = p + page.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p))))) {
      ++count;
      ++p;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_MemchrLessThan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
