#pragma once
// One face of a font file, opened once for all the fonts drawn from it. The
// tables FreeType reads and keeps for a face (character map, glyph
// locations and metrics, hinting programs) come to tens of kilobytes, and
// a page uses one file at several sizes and styles. Each font scales the
// face with an FT_Size of its own and makes that size the face's active
// one before it loads a glyph.

#include <memory>
#include <string>

#include "platform/raster/FontFileReader.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_SizeRec_;
struct FT_StreamRec_;

namespace plat::raster {

class FtFace {
 public:
  // The face at `index` in the file, read through `reader` (or the file
  // opened by FreeType when there is none); nullptr when it cannot be
  // opened or is not scalable.
  static std::unique_ptr<FtFace> Open(FT_LibraryRec_* library, const std::string& path, int index,
                                      std::shared_ptr<FontFileReader> reader);
  ~FtFace();
  FtFace(const FtFace&) = delete;
  FtFace& operator=(const FtFace&) = delete;

  FT_FaceRec_* Get() const { return face_; }
  // A size of the face for one font, which frees it with FT_Done_Size
  // before it lets go of the face; nullptr when FreeType has no room. The
  // first goes to the size the face was opened with, so that one is used.
  FT_SizeRec_* NewSize();

 private:
  FtFace() = default;

  // What the face reads its tables and outlines from, and its FreeType
  // stream over it; both outlive the face.
  std::shared_ptr<FontFileReader> reader_;
  std::unique_ptr<FT_StreamRec_> stream_;
  FT_FaceRec_* face_ = nullptr;
  bool firstSizeTaken_ = false;
};

}  // namespace plat::raster
