#include "platform/raster/PictureDecoders.h"

#include <png.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/PictureDecoder.h"

namespace plat::raster {
namespace {

void SetError(std::string* error, const char* text) {
  if (error) *error = text;
}

// --- PNG, through libpng with errors turned into a jump ---
//
// Samples are taken as stored: no gamma or colour-space conversion, so a
// PNG shows the same colours as a BMP or an HTML colour of the same values.
// A palette's tRNS entries are not applied (the loaders build a mask from
// them); an alpha channel is composed over white.

void PngFail(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}
void PngQuiet(png_structp, png_const_charp) {}

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > source->size - source->at) png_error(png, "file cut short");
  std::memcpy(out, source->data + source->at, n);
  source->at += n;
}

class PngDecoder : public PictureDecoder {
 public:
  bool Decode(const uint8_t* data, size_t size, Bitmap& out, std::string* error) override {
    out = Bitmap();
    std::string message;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, PngFail, PngQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{data, size, 0};
    // Everything the jump may cross is plain data declared before it; the
    // rows live in the bitmap and a vector held by pointer.
    std::vector<uint8_t>* buffer = new std::vector<uint8_t>();
    std::vector<png_bytep>* rows = new std::vector<png_bytep>();
    if (!info || setjmp(png_jmpbuf(png))) {
      png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
      delete buffer;
      delete rows;
      out = Bitmap();
      if (error) *error = message.empty() ? "cannot decode" : message;
      return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!PictureSizeAcceptable(w, h)) png_error(png, "picture too large");
    int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
      png_set_expand_gray_1_2_4_to_8(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_strip_16(png);
    bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0;
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{w} * 4) png_error(png, "unexpected row layout");
    buffer->resize(size_t{w} * h * 4);
    rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = buffer->data() + size_t{y} * w * 4;
    png_read_image(png, rows->data());
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    out.SetSize(static_cast<int>(w), static_cast<int>(h));
    const uint8_t* p = buffer->data();
    for (uint32_t& pixel : out.Pixels()) {
      unsigned a = p[3];
      auto over = [a](unsigned c) { return (c * a + 255 * (255 - a) + 127) / 255; };
      pixel = 0xFF000000u | (over(p[0]) << 16) | (over(p[1]) << 8) | over(p[2]);
      p += 4;
    }
    delete buffer;
    return true;
  }
};

// --- JPEG, through libjpeg with errors turned into a jump ---

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, e->message);
  std::longjmp(e->jump, 1);
}
void JpegQuiet(j_common_ptr, int) {}

// A crafted progressive file can ask for thousands of scans, each a pass
// over the whole picture; real files use a handful.
void JpegProgress(j_common_ptr info) {
  if (info->is_decompressor) {
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > 200) {
      auto* e = reinterpret_cast<JpegError*>(info->err);
      std::strcpy(e->message, "too many scans");
      std::longjmp(e->jump, 1);
    }
  }
}

class JpegDecoder : public PictureDecoder {
 public:
  bool Decode(const uint8_t* data, size_t size, Bitmap& out, std::string* error) override {
    out = Bitmap();
    // Everything the jump may cross is plain data declared before it.
    jpeg_decompress_struct info;
    JpegError err;
    jpeg_progress_mgr progress;
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = JpegFail;
    err.manager.emit_message = JpegQuiet;
    err.message[0] = '\0';
    std::vector<uint8_t>* rows = new std::vector<uint8_t>();
    if (setjmp(err.jump)) {
      jpeg_destroy_decompress(&info);
      delete rows;
      out = Bitmap();
      SetError(error, err.message);
      return false;
    }
    jpeg_create_decompress(&info);
    progress.progress_monitor = JpegProgress;
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    if (!PictureSizeAcceptable(info.image_width, info.image_height)) {
      std::strcpy(err.message, "picture too large");
      std::longjmp(err.jump, 1);
    }
    jpeg_start_decompress(&info);
    int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    out.SetSize(w, h);
    rows->resize(static_cast<size_t>(w) * 4);
    // Adobe's CMYK files store the inks inverted.
    bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
      int y = static_cast<int>(info.output_scanline);
      JSAMPROW row = rows->data();
      jpeg_read_scanlines(&info, &row, 1);
      uint32_t* dest = out.Row(y);
      const uint8_t* s = rows->data();
      for (int x = 0; x < w; ++x, s += 4) {
        if (cmyk) {
          unsigned c = s[0], m = s[1], yl = s[2], k = s[3];
          if (!inverted) c = 255 - c, m = 255 - m, yl = 255 - yl, k = 255 - k;
          uint32_t r = c * k / 255, g = m * k / 255, b = yl * k / 255;
          dest[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        } else {
          dest[x] = 0xFF000000u | (uint32_t{s[2]} << 16) | (uint32_t{s[1]} << 8) | s[0];
        }
      }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    delete rows;
    return true;
  }
};

}  // namespace

void InstallPictureDecoders() {
  static PngDecoder png;
  static JpegDecoder jpeg;
  SetDecoder(PictureFormat::Png, &png);
  SetDecoder(PictureFormat::Jpeg, &jpeg);
}

}  // namespace plat::raster
