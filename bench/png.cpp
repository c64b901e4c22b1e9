// Writing the window picture as a PNG file, as tolvane-render --png does:
// the 1024 x 768 picture of a few corpus pages, painted headless as
// tolvane-render paints them, written by our own encoder (WritePng) and,
// for comparison, by libpng and zlib as they used to be set up (no filter,
// zlib level 3 with an 8 KiB window). Each run reports the file's size.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/raster/PictureDeflate.h"
#include "platform/raster/PngWriter.h"
#include "platform/raster/RowChecksum.h"
#include "shell/MainForm.h"

namespace {

const char* const kPages[] = {
    "pages/grace/index.html",
    "pages/fetchmail/fetchmail-FAQ.html",
    "pages/hatari/manual.html",
    "pages/analog/anlgform.html",
    "pages/lynx-common/lynx_help/lynx_help_main.html",
};

// The name is the page's path within the corpus and serves as the label in the results.
struct Picture {
  std::string name;
  plat::Bitmap pixels;
};

// Painted on the first call and then shared by all benchmarks, which fetch their picture before
// their timed loop. The order is that of kPages, so a benchmark's argument is an index into both.
const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = [] {
    auto& system = plat::headless::HeadlessSystem::Install();
    plat::Application().SetTitle("Tolvane");
    std::vector<Picture> made;
    for (const char* page : kPages) {
      const std::string path = plat::ExpandFileName(std::string(TOLVANE_CORPUS_DIR) + "/" + page);
      TfmMain form(plat::ExtractFilePath(path), path, plat::TSize{1024, 768});
      form.Show();
      // Work posted while the form was being shown runs first, so that the picture is taken of the
      // page in its settled state.
      system.RunPosted();
      made.push_back({page, system.RenderFresh(form)});
    }
    return made;
  }();
  return pictures;
}

// All the writing benchmarks share this one file: each iteration overwrites it, and Report removes
// it at the end.
std::string OutputPath() {
  return (std::filesystem::temp_directory_path() / "tolvane_bench_png.png").string();
}

// The writer as it was before our own encoder.
bool WriteWithLibpng(const plat::Bitmap& bitmap, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // With no error handlers given, libpng's own handler jumps to the setjmp point below when a call
  // fails.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Allocated before setjmp, so that a jump back from a libpng error does not skip the vector's
  // destructor.
  std::vector<png_byte> row(static_cast<size_t>(bitmap.Width()) * 3);
  bool written = false;
  // The first pass gets zero from setjmp and enters the block. A libpng error returns here with a
  // nonzero value, which skips the block and goes on to the clean-up.
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()),
                 static_cast<png_uint_32>(bitmap.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    // The window size is a power of two: 13 bits give 8,192 bytes.
    png_set_compression_window_bits(png, 13);
    png_set_compression_mem_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.Height(); ++y) {
      const uint32_t* pixel = bitmap.Row(y);
      for (int x = 0; x < bitmap.Width(); ++x) {
        // A pixel holds red, green and blue from bit 16 downwards, and the casts keep the low byte
        // of each shift. 0x00336699 becomes the bytes 0x33, 0x66, 0x99; the top byte is dropped.
        row[3 * x] = static_cast<png_byte>(pixel[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(pixel[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(pixel[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    // Set only after the last call that can jump, so an error on the way leaves it false.
    written = true;
  }
  // Reached after success and failure alike; the info pointer is passed only if that structure was
  // created.
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // The close comes first in the condition, so the file is closed even when writing failed. Its
  // result counts too, because buffered bytes may reach the disk only now.
  return std::fclose(file) == 0 && written;
}

// Reads the size before deleting the file, and reports -1 if the size cannot be read. Both calls
// take an error code, so neither throws on a file system error.
void Report(benchmark::State& state, const Picture& picture, const std::string& path) {
  std::error_code failed;
  const auto bytes = std::filesystem::file_size(path, failed);
  state.counters["file_bytes"] = failed ? -1.0 : static_cast<double>(bytes);
  state.SetLabel(picture.name);
  std::filesystem::remove(path, failed);
}

void BM_WritePng(benchmark::State& state) {
  const Picture& picture = Pictures()[static_cast<size_t>(state.range(0))];
  const std::string path = OutputPath();
  std::string error;
  for (auto _ : state) {
    if (!plat::raster::WritePng(picture.pixels, path, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  Report(state, picture, path);
}
// DenseRange includes its upper end, hence the count of pages less one.
BENCHMARK(BM_WritePng)->DenseRange(0, std::size(kPages) - 1)->Unit(benchmark::kMillisecond);

// The encoder alone, into memory: what the file system adds is the rest.
void BM_DeflatePicture(benchmark::State& state) {
  const Picture& picture = Pictures()[static_cast<size_t>(state.range(0))];
  size_t bytes = 0;
  for (auto _ : state) {
    plat::raster::PictureDeflate deflate(picture.pixels.Width());
    // Started afresh in each iteration, so the counter reports the stream of one picture and not
    // the sum over all iterations.
    bytes = 0;
    for (int y = 0; y < picture.pixels.Height(); ++y) {
      deflate.AddRow(picture.pixels.Row(y));
      // The size must be added before Clear empties the buffer. Clearing after each row keeps the
      // whole stream from piling up in memory.
      bytes += deflate.Size();
      deflate.Clear();
    }
    // Finishing can put out more bytes, so the size is added once more afterwards.
    deflate.Finish();
    bytes += deflate.Size();
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
  state.SetLabel(picture.name);
}
BENCHMARK(BM_DeflatePicture)->DenseRange(0, std::size(kPages) - 1)->Unit(benchmark::kMillisecond);

// The checksum sums of every row of a picture alone, the wide form against
// the pixel-at-a-time form that builds without SSE2 use.
template <plat::raster::RowSums (*Sum)(const uint32_t*, int)>
void BM_RowSums(benchmark::State& state) {
  const Picture& picture = Pictures()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    for (int y = 0; y < picture.pixels.Height(); ++y) {
      // Keeps the compiler from dropping the call, as the sums are not used otherwise.
      benchmark::DoNotOptimize(Sum(picture.pixels.Row(y), picture.pixels.Width()));
    }
  }
  // Items are pixels: 1024 x 768 makes 786,432 per iteration.
  state.SetItemsProcessed(state.iterations() * picture.pixels.Width() * picture.pixels.Height());
  state.SetLabel(picture.name);
}
// Only the first two pictures are used here. The summing function is a template argument, so both
// forms run through the same loop.
BENCHMARK(BM_RowSums<plat::raster::SumRow>)->Name("BM_RowSums/wide")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowSums<plat::raster::SumRowPlain>)->Name("BM_RowSums/plain")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_WritePngInBands(benchmark::State& state) {
  const Picture& picture = Pictures()[static_cast<size_t>(state.range(0))];
  const std::string path = OutputPath();
  // The picture comes in bands of 64 rows, as a caller painting in bands
  // hands them over.
  const int bandRows = 64;
  // One band is reused for all rows, and copying into it is part of the measured time.
  plat::Bitmap band(picture.pixels.Width(), bandRows);
  std::string error;
  for (auto _ : state) {
    plat::raster::PngRowWriter writer;
    bool ok = writer.Open(path, picture.pixels.Width(), picture.pixels.Height(), &error);
    // A failed call ends the loop, so its message stays in error. A height of 768 gives twelve
    // full bands; with 600, the last would start at row 576 and hold 24.
    for (int y = 0; ok && y < picture.pixels.Height(); y += bandRows) {
      const int rows = std::min(bandRows, picture.pixels.Height() - y);
      for (int r = 0; r < rows; ++r)
        std::copy_n(picture.pixels.Row(y + r), band.Width(), band.Row(r));
      ok = writer.AddRows(band, 0, rows, &error);
    }
    // Finish is called only if every band went in.
    if (!ok || !writer.Finish(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  Report(state, picture, path);
}
BENCHMARK(BM_WritePngInBands)->DenseRange(0, std::size(kPages) - 1)->Unit(benchmark::kMillisecond);

void BM_WritePngWithLibpng(benchmark::State& state) {
  const Picture& picture = Pictures()[static_cast<size_t>(state.range(0))];
  const std::string path = OutputPath();
  for (auto _ : state) {
    if (!WriteWithLibpng(picture.pixels, path)) {
      // The text is fixed because WriteWithLibpng returns only success or failure.
      state.SkipWithError("libpng could not write the picture");
      return;
    }
  }
  Report(state, picture, path);
}
BENCHMARK(BM_WritePngWithLibpng)->DenseRange(0, std::size(kPages) - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
