// tolvane-render PAGE [--size WxH] [--time MS] [--png OUT] [--json OUT] [--click X,Y [--submit]]
//
// Draws the menu window headless, exactly as tolvane would show PAGE: the
// window's design values and the tolv.ini beside the page apply (the page's
// folder stands for the program folder), and --size gives the window's
// client size instead. --time lets MS milliseconds of the toolkit's virtual
// clock pass first, with its timers firing and the window repainting as a
// screen would, so the picture shows animations at that moment. Writes the window as a PNG, and/or the layout of the
// page as JSON (viewer/LayoutDump.h; OUT "-" is standard output). A page
// that cannot be opened gives the file error's message and exit status 1;
// bad arguments give status 2. --click clicks the window's client point
// X,Y before the outputs are made; with --submit the submission of the form
// whose submit button (or image input) was clicked is printed: action,
// target, enctype and method lines, then the results, one per line (UTF-8),
// and status 1 when the click submitted nothing.
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "document/SectionList.h"
#include "platform/core/Application.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/HeapPages.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/raster/PngWriter.h"
#include "shell/MainForm.h"
#include "viewer/LayoutDump.h"

namespace {

// From this size on a page's document is a large one, whose heap wants more
// large pages than a small one's. A large page is resident whole from its
// first touch, so the heap grows on small pages past the first 8 MiB: a
// large document's last large page would be resident for what it used of
// it (the concatenated table page needs 9.7 MiB, and five large pages were
// 10), and the small pages past 8 MiB cost a few hundred faults.
constexpr std::uintmax_t kLargePageFile = 256 * 1024;
constexpr size_t kSmallDocumentHeap = size_t{2} << 20;
constexpr size_t kLargeDocumentHeap = size_t{8} << 20;

int Usage(const char* why) {
  std::fprintf(stderr,
               "tolvane-render: %s\n"
               "usage: tolvane-render PAGE [--size WxH] [--time MS] [--png OUT] [--json OUT]"
               " [--click X,Y [--submit]]\n",
               why);
  return 2;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  char* end = nullptr;
  long w = std::strtol(text.c_str(), &end, 10);
  if (!end || (*end != 'x' && *end != 'X')) return false;
  char* end2 = nullptr;
  long h = std::strtol(end + 1, &end2, 10);
  if (!end2 || *end2 != '\0' || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Milliseconds from 0 to an hour.
bool ParseTime(const std::string& text, int& ms) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || !end || *end != '\0' || value < 0 || value > 3600000) return false;
  ms = static_cast<int>(value);
  return true;
}

bool ParsePoint(const std::string& text, int& x, int& y) {
  char* end = nullptr;
  long px = std::strtol(text.c_str(), &end, 10);
  if (!end || *end != ',') return false;
  char* end2 = nullptr;
  long py = std::strtol(end + 1, &end2, 10);
  if (!end2 || *end2 != '\0' || px < 0 || py < 0 || px > 16384 || py > 16384) return false;
  x = static_cast<int>(px);
  y = static_cast<int>(py);
  return true;
}

// Rows painted and written at a time: a band stays in the processor's cache
// between painting and compressing, and a small one is few fresh pages of
// memory (on a virtual machine the first touch of a page costs more than
// painting its rows). The document starts each band's paint near the
// band's rows, so more bands cost little.
constexpr int kBandRows = 16;

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The dump and the submission lines are the same bytes on every system:
  // no carriage returns added to standard output.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::string page, pngOut, jsonOut;
  int width = 0, height = 0, timeMs = 0;
  int clickX = -1, clickY = -1;
  bool printSubmission = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (!ParseSize(argv[++i], width, height)) return Usage("--size wants WIDTHxHEIGHT");
    } else if (arg == "--time" && i + 1 < argc) {
      if (!ParseTime(argv[++i], timeMs)) return Usage("--time wants milliseconds (0 to 3600000)");
    } else if (arg == "--png" && i + 1 < argc) {
      pngOut = argv[++i];
    } else if (arg == "--json" && i + 1 < argc) {
      jsonOut = argv[++i];
    } else if (arg == "--click" && i + 1 < argc) {
      if (!ParsePoint(argv[++i], clickX, clickY)) return Usage("--click wants X,Y");
    } else if (arg == "--submit") {
      printSubmission = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(("unknown option " + arg).c_str());
    } else if (page.empty()) {
      page = arg;
    } else {
      return Usage("only one page");
    }
  }
  if (page.empty()) return Usage("no page given");
  if (printSubmission && clickX < 0) return Usage("--submit needs --click X,Y");

  std::string fullPage = plat::ExpandFileName(page);
  try {
    plat::CheckFileOpens(fullPage);
  } catch (const plat::EFOpenError& e) {
    std::fprintf(stderr, "tolvane-render: %s\n", e.what());
    return 1;
  }
  // The heap on large pages: a large page's document is tens of thousands
  // of small objects, a small one's fits in the first large page.
  std::error_code sizeError;
  auto pageBytes = std::filesystem::file_size(plat::ResolveExistingFile(fullPage), sizeError);
  plat::PutHeapOnLargePages(!sizeError && pageBytes >= kLargePageFile ? kLargeDocumentHeap
                                                                     : kSmallDocumentHeap);

  auto& system = plat::headless::HeadlessSystem::Install();
  plat::Application().SetTitle("Tolvane");
  // The size is set before the page is laid out, which then happens once.
  std::optional<plat::TSize> size;
  if (width > 0) size = plat::TSize{width, height};
  TfmMain form(plat::ExtractFilePath(fullPage), fullPage, size);
  plat::Application().SetMainForm(&form);
  form.Show();
  system.RunPosted();
  if (timeMs > 0) system.AdvanceShowing(form, timeMs);
  for (const auto& box : system.boxes)
    std::fprintf(stderr, "tolvane-render: %s\n", box.text.c_str());

  bool submitted = false;
  if (printSubmission) {
    form.pageView1.OnFormSubmit = [&](TPageView* view, const std::string& action,
                                      const std::string& target, const std::string& encType,
                                      const std::string& method,
                                      const std::vector<std::string>& results) {
      if (submitted) return;
      submitted = true;
      int codePage = plat::CodePageOfCharset(view->Document().FontCharset);
      std::cout << "action: " << plat::ToUtf8(action, codePage) << "\n"
                << "target: " << plat::ToUtf8(target, codePage) << "\n"
                << "enctype: " << plat::ToUtf8(encType, codePage) << "\n"
                << "method: " << plat::ToUtf8(method, codePage) << "\n";
      for (const std::string& line : results) std::cout << plat::ToUtf8(line, codePage) << "\n";
      std::cout << std::flush;
    };
  }
  if (clickX >= 0) {
    // The controls stand where a paint put them.
    system.RenderBands(form, kBandRows, [](const plat::Bitmap&, int, int) { return true; });
    system.Click(form, clickX, clickY);
  }
  if (printSubmission && !submitted) std::fprintf(stderr, "tolvane-render: nothing was submitted\n");

  // Painted once for both outputs, as the screen would be: the dump then
  // describes what a person sees. The picture is painted and written a band
  // of rows at a time, so it is never held whole.
  if (!pngOut.empty() || !jsonOut.empty()) {
    plat::raster::PngRowWriter png;
    std::string error;
    const bool writing = !pngOut.empty();
    bool written = !writing || png.Open(pngOut, form.ClientWidth(), form.ClientHeight(), &error);
    written = written && system.RenderBands(form, kBandRows, [&](const plat::Bitmap& band, int, int rows) {
      return !writing || png.AddRows(band, 0, rows, &error);
    });
    if (written && writing) written = png.Finish(&error);
    if (!written) {
      std::fprintf(stderr, "tolvane-render: %s\n", error.c_str());
      return 1;
    }
  }
  if (!jsonOut.empty()) {
    const plat::TPoint origin = form.pageView1.PaintPanel().FormOrigin();
    if (jsonOut == "-") {
      WriteLayoutJson(form.pageView1, origin, std::cout);
      std::cout << std::flush;
    } else {
      std::ofstream out(jsonOut, std::ios::binary);
      WriteLayoutJson(form.pageView1, origin, out);
      out.close();
      if (!out) {
        std::fprintf(stderr, "tolvane-render: cannot write %s\n", jsonOut.c_str());
        return 1;
      }
    }
  }
  const int status = system.boxes.empty() && (!printSubmission || submitted) ? 0 : 1;
  // Everything is written: the process ends without taking the page and
  // the fonts apart, which on a large page costs a twentieth of the run.
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}
