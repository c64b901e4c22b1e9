/*
 * Writes a PNG file row by row and reads one back into a Bitmap. Rows pass from AddRows into a
 * PictureDeflate, whose output WriteCompressed drains into IDAT chunks as it builds up. Open must
 * come first, then AddRows until the full height is reached, then Finish. An open file_ marks an
 * unfinished picture: failures and the destructor close it and remove what was written. Reading
 * uses libpng's simplified API instead.
 */
#include "platform/raster/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/raster/PictureDeflate.h"

namespace plat::raster {
namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::string CannotWrite(const std::string& path, const std::string& why) {
  std::string message = "cannot write ";
  return message.append(path).append(": ").append(why);
}

// Compressed data goes out in IDAT chunks of about this size: the stream
// is never held whole, and what is held while a picture is written stays
// small next to the page it shows (a chunk costs 12 bytes of the file).
constexpr size_t kChunkBytes = 32 * 1024;

// PNG stores its integers high byte first: a width of 800 (0x320) becomes 00 00 03 20.
void PutBigEndian(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 24);
  at[1] = static_cast<uint8_t>(value >> 16);
  at[2] = static_cast<uint8_t>(value >> 8);
  at[3] = static_cast<uint8_t>(value);
}

}  // namespace

PngRowWriter::PngRowWriter() = default;

// Finish and Fail both clear file_, so a completed picture is never removed here.
PngRowWriter::~PngRowWriter() {
  if (file_) {
    std::fclose(file_);
    RemoveUnfinished();
  }
}

void PngRowWriter::RemoveUnfinished() {
  if (removable_) std::remove(path_.c_str());
}

// Callers build `why` from errno before this runs, so the fclose and remove here cannot change the
// reported reason. With no file open, nothing on disk is touched.
bool PngRowWriter::Fail(std::string* error, const std::string& why) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
    RemoveUnfinished();  // no half-written picture is left behind
  }
  deflate_.reset();
  return plat::raster::Fail(error, CannotWrite(path_, why));
}

// The length field counts the data alone, while the CRC covers the type and the data but not the
// length.
bool PngRowWriter::WriteChunk(const char* type, const uint8_t* data, size_t size) {
  uint8_t head[8];
  PutBigEndian(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(0L, head + 4, 4);
  // Given a null buffer, crc32 returns its initial value, which would lose the sum of the type;
  // the empty IEND chunk needs this test.
  if (size) crc = crc32(crc, data, static_cast<uInt>(size));
  uint8_t tail[4];
  PutBigEndian(tail, static_cast<uint32_t>(crc));
  return std::fwrite(head, 1, 8, file_) == 8 && (size == 0 || std::fwrite(data, 1, size, file_) == size) &&
         std::fwrite(tail, 1, 4, file_) == 4;
}

// AddRows passes kChunkBytes to let output gather; Finish passes 1 to flush whatever remains.
bool PngRowWriter::WriteCompressed(size_t atLeast) {
  if (deflate_->Size() < atLeast || deflate_->Size() == 0) return true;
  const bool written = WriteChunk("IDAT", deflate_->Data(), deflate_->Size());
  deflate_->Clear();
  return written;
}

bool PngRowWriter::Open(const std::string& path, int width, int height, std::string* error) {
  // This must precede the change of path_, since RemoveUnfinished deletes whatever path_ names.
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
    RemoveUnfinished();
  }
  path_ = path;
  // Only a file of our own is removed after a failure: a device or pipe
  // given as the output (/dev/full, /dev/stdout) stays where it is.
  std::error_code unknown;
  // Asked before fopen, which would itself create a missing file. If the status cannot be
  // determined, the type is neither of the two below and the file is not removed.
  const auto type = std::filesystem::status(path, unknown).type();
  removable_ = type == std::filesystem::file_type::not_found ||
               type == std::filesystem::file_type::regular;
  deflate_.reset();
  if (width <= 0 || height <= 0) {
    std::string message = "cannot write an empty picture to ";
    return plat::raster::Fail(error, message.append(path));
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return plat::raster::Fail(error, CannotWrite(path, std::strerror(errno)));
  width_ = width;
  height_ = height;
  rows_ = 0;
  deflate_ = std::make_unique<PictureDeflate>(width);
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  uint8_t header[13];
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header + 4, static_cast<uint32_t>(height));
  header[8] = 8;   // bits a sample
  header[9] = 2;   // RGB
  header[10] = 0;  // deflate
  header[11] = 0;  // the standard filters
  header[12] = 0;  // not interlaced
  if (std::fwrite(kSignature, 1, 8, file_) != 8 || !WriteChunk("IHDR", header, 13))
    return Fail(error, std::strerror(errno));
  return true;
}

bool PngRowWriter::AddRows(const Bitmap& band, int first, int count, std::string* error) {
  if (!file_) return Fail(error, "the file is not open");
  if (band.Width() != width_) {
    std::string why = "a band ";
    return Fail(error, why.append(std::to_string(band.Width()))
                           .append(" pixels wide for a picture ")
                           .append(std::to_string(width_))
                           .append(" wide"));
  }
  // Comparing count with the rows left avoids overflow in first + count: in a 12-row band with
  // first 10, a count of 5 exceeds 2 and is refused.
  if (first < 0 || count < 0 || first > band.Height() || count > band.Height() - first)
    return Fail(error, "rows asked for beyond the band");
  // Keeps rows_ from passing height_. As with the other checks here, refusal abandons the whole
  // picture, not just this band.
  if (count > height_ - rows_) {
    std::string why = "more rows than the picture's ";
    return Fail(error, why.append(std::to_string(height_)));
  }
  for (int y = first; y < first + count; ++y) {
    deflate_->AddRow(band.Row(y));
    if (!WriteCompressed(kChunkBytes)) return Fail(error, std::strerror(errno));
  }
  rows_ += count;
  return true;
}

bool PngRowWriter::Finish(std::string* error) {
  if (!file_) return Fail(error, "the file is not open");
  if (rows_ < height_) {
    std::string why = "only ";
    return Fail(error, why.append(std::to_string(rows_))
                           .append(" of its ")
                           .append(std::to_string(height_))
                           .append(" rows came"));
  }
  // Ending the stream can still produce output, a held-back match and the checksum, so it comes
  // before the last IDAT.
  deflate_->Finish();
  if (!WriteCompressed(1) || !WriteChunk("IEND", nullptr, 0)) return Fail(error, std::strerror(errno));
  deflate_.reset();
  std::FILE* file = file_;
  // Cleared before fclose so that the destructor cannot close the same file again.
  file_ = nullptr;
  // Buffered bytes may reach the disk only now, so a full disk can first show here.
  if (std::fclose(file) != 0) {
    const std::string why = std::strerror(errno);
    RemoveUnfinished();
    return plat::raster::Fail(error, CannotWrite(path_, why));
  }
  return true;
}

// Each step runs only if the one before succeeded; an empty bitmap is already refused by Open.
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
  PngRowWriter writer;
  return writer.Open(path, bitmap.Width(), bitmap.Height(), error) &&
         writer.AddRows(bitmap, 0, bitmap.Height(), error) && writer.Finish(error);
}

bool ReadPng(const std::string& path, Bitmap* out, std::string* error) {
  if (out) out->SetSize(0, 0);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return Fail(error, "cannot read " + path + ": " + image.message);
  png_color black{0, 0, 0};
  // The format has no alpha channel, so libpng composites transparent pixels onto the background
  // colour passed to png_image_finish_read.
  image.format = PNG_FORMAT_BGR;
  std::vector<png_byte> bgr(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, &black, bgr.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return Fail(error, "cannot read " + path + ": " + message);
  }
  if (out) {
    out->SetSize(static_cast<int>(image.width), static_cast<int>(image.height));
    size_t at = 0;
    for (uint32_t& p : out->Pixels()) {
      // Bytes 10 20 30 (hex) in B, G, R order become 0xFF302010. The rows are packed without
      // padding, so `at` runs straight across row ends.
      p = 0xFF000000u | (uint32_t{bgr[at + 2]} << 16) | (uint32_t{bgr[at + 1]} << 8) | bgr[at];
      at += 3;
    }
  }
  return true;
}

}  // namespace plat::raster
