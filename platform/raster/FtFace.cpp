/*
 * Opens a scalable FreeType face and hands out its sizes. With a reader, FreeType gets a stream
 * that ReadFontStream serves; without one, it gets the path.
 */
#include "platform/raster/FtFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

namespace plat::raster {
namespace {

// FreeType's read of a face's stream; a count of 0 asks whether the
// offset can be sought to (0: yes).
unsigned long ReadFontStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                             unsigned long count) {
  auto* reader = static_cast<FontFileReader*>(stream->descriptor.pointer);
  if (count == 0) return offset <= reader->Size() ? 0 : 1;
  return static_cast<unsigned long>(reader->Read(offset, buffer, count));
}

}  // namespace

std::unique_ptr<FtFace> FtFace::Open(FT_Library library, const std::string& path, int index,
                                     std::shared_ptr<FontFileReader> reader) {
  std::unique_ptr<FtFace> opened(new FtFace());
  FT_Face face = nullptr;
  FT_Error error;
  if (reader) {
    opened->reader_ = std::move(reader);
    opened->stream_ = std::make_unique<FT_StreamRec>();
    opened->stream_->size = static_cast<unsigned long>(opened->reader_->Size());
    opened->stream_->descriptor.pointer = opened->reader_.get();
    opened->stream_->read = ReadFontStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = opened->stream_.get();
    error = FT_Open_Face(library, &args, index, &face);
  } else {
    error = FT_New_Face(library, path.c_str(), index, &face);
  }
  if (error != 0) return nullptr;
  // Stored before the scalable check, so that a refused face is closed by the destructor.
  opened->face_ = face;
  if (!FT_IS_SCALABLE(face)) return nullptr;
  return opened;
}

// The body runs before the members are destroyed, so the stream and reader are still there while
// FreeType closes the face.
FtFace::~FtFace() {
  if (face_) FT_Done_Face(face_);
}

FT_Size FtFace::NewSize() {
  // FreeType creates one size along with the face; the flag keeps it from being given to two
  // fonts.
  if (!firstSizeTaken_ && face_->size) {
    firstSizeTaken_ = true;
    return face_->size;
  }
  FT_Size size = nullptr;
  return FT_New_Size(face_, &size) == 0 ? size : nullptr;
}

}  // namespace plat::raster
