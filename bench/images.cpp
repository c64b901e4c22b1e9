// The whole load of a page with 200 pictures, 40 distinct files of mixed
// formats (BMP, PNG, JPEG), each used five times: parse, build, fetching
// the pictures, first layout and first paint.
//
// Cold: the cache holds none of the pictures (every file is read and
// decoded once). Warm: the page is loaded again while its pictures are in
// the cache; no picture file may be read (the counter "file_reads" is per
// load and must be 0 for the warm case).
//
// Animated: a page of 20 animated GIFs (48 x 48, 8 frames of 50 ms, every
// one in view) playing. One iteration is 50 ms of virtual time: the
// animation timer's tick, which moves every GIF on a frame, and the repaint
// of what it invalidated. Its time is what animation costs per 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "images/ImageCache.h"
#include "images/ImageLoaders.h"
#include "platform/core/Files.h"
#include "platform/core/Form.h"
#include "document/SectionList.h"
#include "platform/headless/HeadlessToolkit.h"
#include "tests/support/GifWriter.h"
#include "viewer/PageView.h"

namespace {

namespace fs = std::filesystem;

// The disc: a folder with 40 pictures copied from the corpus and the page.
struct PictureDisc {
  std::string folder;
  std::string page;

  PictureDisc() {
    folder = (fs::temp_directory_path() / ("tolvane-bench-images-" + std::to_string(::getpid())))
                 .string() + "/";
    fs::create_directories(folder);
    std::vector<std::string> names;
    const fs::path images = fs::path(TOLVANE_CORPUS_DIR) / "images";
    struct Source {
      const char* folder;
      const char* prefix;
      size_t count;
    } sources[] = {{"bmp", "bmpsuite--g_", 13}, {"png", "pngsuite--png_bas", 14}, {"jpeg", "", 13}};
    for (const Source& s : sources) {
      std::vector<fs::path> files;
      for (const auto& e : fs::directory_iterator(images / s.folder))
        if (e.path().filename().string().rfind(s.prefix, 0) == 0) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (size_t i = 0; i < files.size() && i < s.count; ++i) {
        std::string name = std::string("p").append(std::to_string(names.size())).append(files[i].extension().string());
        fs::copy_file(files[i], folder + name, fs::copy_options::overwrite_existing);
        names.push_back(name);
      }
    }
    std::string html = "<html><body><h1>Pictures</h1>\n";
    for (int i = 0; i < 200; ++i)
      html += "<a href=\"item" + std::to_string(i) + ".htm\"><img src=\"" +
              names[static_cast<size_t>(i) % names.size()] + "\" width=48 height=48 alt=\"item\"></a>\n";
    html += "</body></html>\n";
    page = folder + "pictures.htm";
    std::FILE* f = std::fopen(page.c_str(), "wb");
    std::fwrite(html.data(), 1, html.size(), f);
    std::fclose(f);
    blank = folder + "blank.htm";
    f = std::fopen(blank.c_str(), "wb");
    std::fputs("<p>no pictures", f);
    std::fclose(f);
  }
  ~PictureDisc() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  std::string blank;
};

using Window = bench::PageWindow;

void LoadPage(benchmark::State& state, bool warm) {
  PictureDisc disc;
  Window window;
  uint64_t reads = 0;
  int loads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.view->OpenDocument(disc.blank);
    if (warm) {
      window.view->OpenDocument(disc.page);
    } else {
      ImageCache().PurgeUnused();
    }
    uint64_t before = PictureFileReads();
    state.ResumeTiming();
    window.view->OpenDocument(disc.page);
    window.system.Render(*window.form);
    state.PauseTiming();
    reads += PictureFileReads() - before;
    ++loads;
    state.ResumeTiming();
  }
  state.counters["file_reads"] = static_cast<double>(reads) / std::max(1, loads);
}

void BM_PicturePageCold(benchmark::State& state) { LoadPage(state, false); }
void BM_PicturePageWarm(benchmark::State& state) { LoadPage(state, true); }

// 48 x 48, 256 colours, 8 frames of 5 hundredths, looping for ever; frame
// f of GIF g is a diagonal pattern shifted by f and g.
std::string AnimatedGif(int g) {
  gif_test::Gif gif;
  gif.width = gif.height = 48;
  gif.loop = 0;
  for (uint32_t i = 0; i < 256; ++i) gif.globalColors.push_back(i * 0x010305u & 0xFFFFFFu);
  for (int f = 0; f < 8; ++f) {
    gif_test::Frame frame;
    frame.width = frame.height = 48;
    frame.control = true;
    frame.delay = 5;
    frame.minCodeSize = 8;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) frame.pixels.push_back(static_cast<uint8_t>(x + y + 16 * f + g));
    gif.frames.push_back(std::move(frame));
  }
  std::vector<uint8_t> bytes = gif_test::Encode(gif);
  return std::string(bytes.begin(), bytes.end());
}

void BM_AnimatedPageTick(benchmark::State& state) {
  std::string folder =
      (fs::temp_directory_path() / ("tolvane-bench-anim-" + std::to_string(::getpid()))).string() +
      "/";
  fs::create_directories(folder);
  std::string html = "<html><body><p>";
  for (int g = 0; g < 20; ++g) {
    std::string name = std::string("a").append(std::to_string(g)).append(".gif");
    std::string bytes = AnimatedGif(g);
    std::FILE* f = std::fopen((folder + name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    html += "<img src=\"" + name + "\" hspace=4 vspace=4> ";
  }
  html += "</body></html>\n";
  std::string page = folder + "animated.htm";
  std::FILE* f = std::fopen(page.c_str(), "wb");
  std::fwrite(html.data(), 1, html.size(), f);
  std::fclose(f);
  {
    Window window;
    window.view->OpenDocument(page);
    window.system.Render(*window.form);
    int paintsBefore = window.system.HostOf(*window.form).paints;
    int64_t ticks = 0;
    for (auto _ : state) {
      window.system.AdvanceShowing(*window.form, 50);
      ++ticks;
    }
    // 1 when every tick repainted (a frame changed each time).
    state.counters["repaints_per_tick"] =
        static_cast<double>(window.system.HostOf(*window.form).paints - paintsBefore) /
        static_cast<double>(std::max<int64_t>(1, ticks));
    state.counters["animations"] =
        static_cast<double>(window.view->Document().Animations.Images().size());
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

BENCHMARK(BM_PicturePageCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturePageWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedPageTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
