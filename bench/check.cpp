// Checking a whole disc: 1,000 pages and 2,000 pictures, written once into
// a temporary folder from the corpus (its pages cycled, each given links to
// the next pages so that all are reached from tolv.htm, and two pictures of
// its own; the corpus pictures copied under 2,000 names). One iteration is
// one run of the checker over the disc.
//
// Counters per check: pages and pictures checked, and the files read whole
// (page_reads, picture_reads), which must equal them: every page and every
// picture is read once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/check/DiscChecker.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 1000;
constexpr int kPictures = 2000;

std::vector<fs::path> CorpusFiles(const fs::path& folder, const std::vector<std::string>& extensions) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct BigDisc {
  std::string folder;

  BigDisc() {
    folder = (fs::temp_directory_path() / ("tolvane-check-bench-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "pictures");
    const fs::path corpus(TOLVANE_CORPUS_DIR);
    const auto pages = CorpusFiles(corpus / "pages", {".htm", ".html"});
    const auto pictures = CorpusFiles(corpus / "images", {".gif", ".png", ".jpg", ".jpeg", ".bmp"});
    if (pages.empty() || pictures.empty()) return;
    std::vector<std::string> names;
    for (int i = 0; i < kPictures; ++i) {
      const fs::path& from = pictures[static_cast<size_t>(i) % pictures.size()];
      names.push_back("pictures/p" + std::to_string(i) + from.extension().string());
      fs::copy_file(from, fs::path(folder) / names.back(), fs::copy_options::overwrite_existing);
    }
    for (int i = 0; i < kPages; ++i) {
      std::string text = ReadAll(pages[static_cast<size_t>(i) % pages.size()]);
      text += "\n<p>";
      for (int next : {i + 1, 2 * i + 1})
        if (next < kPages) text += "<a href=\"page" + std::to_string(next) + ".htm\">next</a>\n";
      text += "<img src=\"" + names[static_cast<size_t>(2 * i)] + "\">\n<img src=\"" +
              names[static_cast<size_t>(2 * i + 1)] + "\">\n";
      const std::string name = i == 0 ? "tolv.htm" : "page" + std::to_string(i) + ".htm";
      std::ofstream(fs::path(folder) / name, std::ios::binary) << text;
    }
  }
  ~BigDisc() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

void BM_CheckDisc(benchmark::State& state) {
  plat::headless::HeadlessSystem::Install();
  static BigDisc disc;
  TCheckReport report;
  for (auto _ : state) {
    report = CheckDisc(disc.folder);
    benchmark::DoNotOptimize(report.Findings.data());
  }
  state.counters["pages"] = report.Pages;
  state.counters["pictures"] = report.Pictures;
  state.counters["page_reads"] = static_cast<double>(report.PageReads);
  state.counters["picture_reads"] = static_cast<double>(report.PictureReads);
  state.counters["findings"] = static_cast<double>(report.Findings.size());
}
BENCHMARK(BM_CheckDisc)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
