// The floor for start-up: a bare FLTK window of the menu's size that shows
// one line of text rendered with FreeType (the font found through
// fontconfig, as the menu finds its fonts) and ends after its first paint.
// bench_startup times it beside the menu.

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 592;
constexpr int kHeight = 416;
constexpr char kLine[] = "Welcome to the disc.";

// Returns the path of the font fontconfig judges nearest to family, which may be another family;
// an empty string means no match or no file, and main then stops with status 1.
std::string FontFile(const char* family) {
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    // path points into match, so it is copied to file before that pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

class TextWindow : public Fl_Double_Window {
 public:
  explicit TextWindow(FT_Face face)
      : Fl_Double_Window(kWidth, kHeight, "Baseline"), face_(face), pixels_(kWidth * kHeight * 3) {
    end();
  }

 private:
  void draw() override {
    std::fill(pixels_.begin(), pixels_.end(), 0xFF);
    int penX = 10;
    const int baseline = 20;
    for (const char* c = kLine; *c; ++c) {
      // A character that fails to load is skipped and does not move the pen.
      if (FT_Load_Char(face_, static_cast<unsigned char>(*c), FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot g = face_->glyph;
      for (unsigned row = 0; row < g->bitmap.rows; ++row)
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          int x = penX + g->bitmap_left + static_cast<int>(col);
          // bitmap_top counts upwards from the baseline while rows count downwards: with
          // bitmap_top 9, row 0 lands on y = 20 - 9 = 11.
          int y = baseline - g->bitmap_top + static_cast<int>(row);
          if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
          unsigned char coverage = g->bitmap.buffer[row * g->bitmap.pitch + col];
          unsigned char* p = &pixels_[(static_cast<size_t>(y) * kWidth + x) * 3];
          // Black ink over what is already there: coverage 64 turns white 255 into 255 * 191 / 255
          // = 191, and coverage 255 gives 0.
          for (int k = 0; k < 3; ++k)
            p[k] = static_cast<unsigned char>(p[k] * (255 - coverage) / 255);
        }
      // advance.x is in 64ths of a pixel, so 448 moves the pen 7 pixels.
      penX += static_cast<int>(g->advance.x >> 6);
    }
    fl_draw_image(pixels_.data(), 0, 0, kWidth, kHeight, 3);
    if (!painted_) {
      painted_ = true;
      Fl::add_timeout(0.0, &TextWindow::Finish);  // after the back buffer reached the window
    }
  }

  static void Finish(void*) {
    // Waits until the X server has handled the requests sent so far, so the run includes them;
    // after the first paint the process ends here, not through main's return.
    XSync(fl_display, False);
    std::exit(0);
  }

  FT_Face face_;
  std::vector<unsigned char> pixels_;
  bool painted_ = false;
};

}  // namespace

int main() {
  FT_Library library;
  FT_Face face;
  std::string file = FontFile("Arial");
  if (FT_Init_FreeType(&library) != 0 || file.empty() ||
      FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    std::fputs("baseline_window: no font\n", stderr);
    return 1;
  }
  FT_Set_Pixel_Sizes(face, 0, 13);
  fl_open_display();
  TextWindow window(face);
  window.show();
  return Fl::run();
}
