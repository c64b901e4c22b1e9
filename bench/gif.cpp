// GIF decoding: every GIF of the picture corpus, all frames composed into a
// strip, in megapixels of composed frames per second (screen width x height
// x frames of the files that load). Beside it, in the same program, giflib
// doing the same work: DGifSlurp and composing every frame to RGBA with the
// same disposal rules. Target: ours at least as fast as giflib, aim 1.5x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gif/Gif.h"

#ifdef TOLVANE_HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace {

const std::vector<std::string>& CorpusFiles() {
  // Filled on the first call, which a benchmark makes before its timed loop, so disk reads stay
  // out of the figures.
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    const std::filesystem::path folder =
        std::filesystem::path(TOLVANE_CORPUS_DIR) / "images" / "gif";
    std::vector<std::filesystem::path> paths;
    if (std::filesystem::is_directory(folder))
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) paths.push_back(e.path());
    // Directory order is unspecified; sorting fixes the order in which the files are decoded.
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
      std::ifstream in(p, std::ios::binary);
      out.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return out;
  }();
  return files;
}

void Report(benchmark::State& state, double pixels) {
  // pixels is the count of a single iteration; the flag multiplies it by the number of iterations
  // and divides by the time.
  state.counters["MP/s"] =
      benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["files"] = static_cast<double>(CorpusFiles().size());
}

void BM_GifOurs(benchmark::State& state) {
  const auto& files = CorpusFiles();
  if (files.empty()) state.SkipWithError("no corpus");
  double pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const std::string& file : files) {
      try {
        TGif gif;
        gif.ReadGif(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        TGifStrip strip = gif.BuildStrip();
        benchmark::DoNotOptimize(strip.Image.Pixels().data());
        // Reached only when nothing above threw, so a file that fails to load adds no pixels.
        pixels += double(strip.Image.Width()) * strip.Image.Height();
      } catch (const EGifError&) {
      }
    }
  }
  Report(state, pixels);
}
BENCHMARK(BM_GifOurs)->Unit(benchmark::kMillisecond);

#ifdef TOLVANE_HAVE_GIFLIB

struct MemoryInput {
  const std::string* bytes;
  size_t pos;
};

// Read callback for giflib: it hands over at most what is left, so near the end it returns less
// than n, and 0 once the bytes are used up.
int ReadMemory(GifFileType* gif, GifByteType* out, int n) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  const size_t take = std::min<size_t>(n, in->bytes->size() - in->pos);
  std::memcpy(out, in->bytes->data() + in->pos, take);
  in->pos += take;
  return static_cast<int>(take);
}

// Every frame composed into one RGBA strip (0 = transparent), frames side
// by side as our strip holds them.
size_t ComposeGiflib(GifFileType* gif, std::vector<uint32_t>& strip) {
  const int w = gif->SWidth, h = gif->SHeight, n = gif->ImageCount;
  if (w <= 0 || h <= 0 || n <= 0) return 0;
  // One row of the strip spans all frames: 8 frames of width 48 give a stride of 384, and frame 3
  // starts at column 144.
  const size_t stride = size_t(w) * n;
  strip.assign(stride * h, 0);
  std::vector<uint32_t> saved;
  for (int i = 0; i < n; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    uint32_t* frame = strip.data() + size_t(i) * w;
    GraphicsControlBlock gcb{};
    // This value equals no pixel byte, so a frame without a transparent index draws all its
    // pixels.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &gcb);
    // The frame's rectangle clipped to the screen: Left 40 with Width 20 on a screen 48 wide gives
    // x0 = 40 and x1 = 48.
    const int x0 = std::max(0, d.Left), y0 = std::max(0, d.Top);
    const int x1 = std::min(w, d.Left + d.Width), y1 = std::min(h, d.Top + d.Height);
    // A frame starts as a copy of its left neighbour in the strip; the neighbour's disposal is
    // then applied inside the neighbour's own clipped rectangle.
    if (i > 0) {
      for (int y = 0; y < h; ++y)
        std::memcpy(frame + y * stride, frame - w + y * stride, sizeof(uint32_t) * w);
      const GifImageDesc& p = gif->SavedImages[i - 1].ImageDesc;
      GraphicsControlBlock prev{};
      DGifSavedExtensionToGCB(gif, i - 1, &prev);
      const int px0 = std::max(0, p.Left), py0 = std::max(0, p.Top);
      const int px1 = std::min(w, p.Left + p.Width), py1 = std::min(h, p.Top + p.Height);
      if (prev.DisposalMode == DISPOSE_BACKGROUND) {
        for (int y = py0; y < py1; ++y) std::fill(frame + y * stride + px0, frame + y * stride + px1, 0u);
      } else if (prev.DisposalMode == DISPOSE_PREVIOUS && !saved.empty()) {
        for (int y = py0; y < py1; ++y)
          std::copy_n(saved.data() + size_t(y - py0) * (px1 - px0), px1 - px0,
                      frame + y * stride + px0);
      }
    }
    // Taken before this frame's pixels are drawn, because the next pass must restore what lay
    // underneath them.
    if (gcb.DisposalMode == DISPOSE_PREVIOUS && x1 > x0 && y1 > y0) {
      saved.resize(size_t(x1 - x0) * (y1 - y0));
      for (int y = y0; y < y1; ++y)
        std::copy_n(frame + y * stride + x0, x1 - x0, saved.data() + size_t(y - y0) * (x1 - x0));
    } else {
      saved.clear();
    }
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    // Without colours or pixels the frame keeps the picture it inherited; the disposal steps above
    // have already been done.
    if (!map || !image.RasterBits) continue;
    uint32_t colors[256] = {};
    for (int c = 0; c < map->ColorCount && c < 256; ++c)
      colors[c] = 0xFF000000u | (uint32_t(map->Colors[c].Red) << 16) |
                  (uint32_t(map->Colors[c].Green) << 8) | map->Colors[c].Blue;
    const int t = gcb.TransparentColor;
    for (int y = y0; y < y1; ++y) {
      // Rows advance by the frame's own Width, not the clipped one: a Width of 20 cut to 8 columns
      // still steps 20 bytes per row.
      const GifByteType* src = image.RasterBits + size_t(y - d.Top) * d.Width + (x0 - d.Left);
      uint32_t* dst = frame + y * stride;
      for (int x = x0; x < x1; ++x, ++src)
        if (*src != t) dst[x] = colors[*src];
    }
  }
  return stride * h;
}

void BM_GifGiflib(benchmark::State& state) {
  const auto& files = CorpusFiles();
  if (files.empty()) state.SkipWithError("no corpus");
  std::vector<uint32_t> strip;
  double pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const std::string& file : files) {
      MemoryInput input{&file, 0};
      int error = 0;
      GifFileType* gif = DGifOpen(&input, ReadMemory, &error);
      if (!gif) continue;
      if (DGifSlurp(gif) == GIF_OK) {
        pixels += double(ComposeGiflib(gif, strip));
        benchmark::DoNotOptimize(strip.data());
      }
      // Frees the slurped frames as well, so it comes after composing, and it also runs when
      // slurping failed.
      DGifCloseFile(gif, &error);
    }
  }
  Report(state, pixels);
}
BENCHMARK(BM_GifGiflib)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

BENCHMARK_MAIN();
