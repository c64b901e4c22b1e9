#include "platform/raster/PictureDecoders.h"

#include <png.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/PictureDecoder.h"
#include "platform/raster/PngErrors.h"

namespace plat::raster {
namespace {

// --- PNG, through libpng with errors turned into a jump ---
//
// Samples are taken as stored: no gamma or colour-space conversion, so a
// PNG shows the same colours as a BMP or an HTML colour of the same values.
// A palette's tRNS entries are not applied (the loaders build a mask from
// them); an alpha channel is composed over white.

// The jump lands in ReadPng, whose locals are plain data and pointers;
// everything with a destructor lives in its caller.
struct PngJob {
  const uint8_t* data;
  size_t size;
  size_t at;
  PngMessage message;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (n > job->size - job->at) png_error(png, "file cut short");
  std::memcpy(out, job->data + job->at, n);
  job->at += n;
}

// Decodes to 4 bytes a pixel (R, G, B, alpha) in *pixels.
bool ReadPng(PngJob* job, std::vector<uint8_t>* pixels, std::vector<png_bytep>* rows,
             png_uint_32* width, png_uint_32* height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job->message, PngFail, PngQuiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_set_read_fn(png, job, PngRead);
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
  if ((type & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{w} * 4) png_error(png, "unexpected row layout");
  pixels->resize(size_t{w} * h * 4);
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = pixels->data() + size_t{y} * w * 4;
  png_read_image(png, rows->data());
  png_destroy_read_struct(&png, &info, nullptr);
  *width = w;
  *height = h;
  return true;
}

class PngDecoder : public PictureDecoder {
 public:
  bool Decode(const uint8_t* data, size_t size, Bitmap& out, std::string* error) override {
    out = Bitmap();
    PngJob job{data, size, 0, {"cannot decode"}};
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 w = 0, h = 0;
    if (!ReadPng(&job, &pixels, &rows, &w, &h)) {
      if (error) *error = job.message.text;
      return false;
    }
    out.SetSize(static_cast<int>(w), static_cast<int>(h));
    const uint8_t* p = pixels.data();
    for (uint32_t& pixel : out.Pixels()) {
      unsigned a = p[3];
      auto over = [a](unsigned c) { return (c * a + 255 * (255 - a) + 127) / 255; };
      pixel = 0xFF000000u | (over(p[0]) << 16) | (over(p[1]) << 8) | over(p[2]);
      p += 4;
    }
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

// Decodes to 0xFFRRGGBB pixels in *pixels; the jump lands here, where the
// locals are plain data and pointers.
bool ReadJpeg(const uint8_t* data, size_t size, JpegError* err, Bitmap::PixelVector* pixels,
              std::vector<uint8_t>* row, int* width, int* height) {
  jpeg_decompress_struct info;
  jpeg_progress_mgr progress;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&err->manager);
  err->manager.error_exit = JpegFail;
  err->manager.emit_message = JpegQuiet;
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&info);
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
    std::strcpy(err->message, "picture too large");
    std::longjmp(err->jump, 1);
  }
  jpeg_start_decompress(&info);
  int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  pixels->resize(static_cast<size_t>(w) * h);
  row->resize(static_cast<size_t>(w) * 4);
  // Adobe's CMYK files store the inks inverted.
  bool inverted = info.saw_Adobe_marker;
  while (info.output_scanline < info.output_height) {
    uint32_t* dest = pixels->data() + static_cast<size_t>(info.output_scanline) * w;
    JSAMPROW r = row->data();
    jpeg_read_scanlines(&info, &r, 1);
    const uint8_t* s = row->data();
    for (int x = 0; x < w; ++x, s += 4) {
      if (cmyk) {
        unsigned c = s[0], m = s[1], yl = s[2], k = s[3];
        if (!inverted) c = 255 - c, m = 255 - m, yl = 255 - yl, k = 255 - k;
        uint32_t red = c * k / 255, green = m * k / 255, blue = yl * k / 255;
        dest[x] = 0xFF000000u | (red << 16) | (green << 8) | blue;
      } else {
        dest[x] = 0xFF000000u | (uint32_t{s[2]} << 16) | (uint32_t{s[1]} << 8) | s[0];
      }
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  *width = w;
  *height = h;
  return true;
}

class JpegDecoder : public PictureDecoder {
 public:
  bool Decode(const uint8_t* data, size_t size, Bitmap& out, std::string* error) override {
    out = Bitmap();
    JpegError err;
    std::strcpy(err.message, "cannot decode");
    Bitmap::PixelVector pixels;
    std::vector<uint8_t> row;
    int w = 0, h = 0;
    if (!ReadJpeg(data, size, &err, &pixels, &row, &w, &h)) {
      if (error) *error = err.message;
      return false;
    }
    out.SetSize(w, h);
    out.Pixels() = std::move(pixels);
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
