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

// --- PNG, through libpng's simplified reading interface ---

class PngDecoder : public PictureDecoder {
 public:
  bool Decode(const uint8_t* data, size_t size, Bitmap& out, std::string* error) override {
    out = Bitmap();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
      SetError(error, image.message);
      return false;
    }
    if (!PictureSizeAcceptable(image.width, image.height)) {
      png_image_free(&image);
      SetError(error, "picture too large");
      return false;
    }
    // BGRA in memory is 0xAARRGGBB on a little-endian word; without an
    // alpha channel in the format, libpng composes over the background.
    // Without an alpha channel in the format asked for, libpng composes
    // the picture's own transparency over the background given.
    image.format = PNG_FORMAT_BGR;
    std::vector<uint8_t> bgr(PNG_IMAGE_SIZE(image));
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, bgr.data(), 0, nullptr)) {
      SetError(error, image.message);
      png_image_free(&image);
      return false;
    }
    int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    out.SetSize(w, h);
    const uint8_t* p = bgr.data();
    for (int y = 0; y < h; ++y) {
      uint32_t* row = out.Row(y);
      for (int x = 0; x < w; ++x, p += 3)
        row[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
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
