/*
 * Starts FreeType and shares readers and faces by path; Face takes its reader from FontReader.
 */
#include "platform/raster/FtLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

namespace plat::raster {

FtLibrary::FtLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return;
  FT_UInt version = TT_INTERPRETER_VERSION_35;
  FT_Property_Set(lib, "truetype", "interpreter-version", &version);
  library_ = lib;
}

FtLibrary::~FtLibrary() {
  if (library_) FT_Done_FreeType(library_);
}

std::shared_ptr<FontFileReader> FtLibrary::FontReader(const std::string& path) {
  auto found = fontReaders_.find(path);
  // A failed open is stored as null too, so that path is not tried again.
  if (found == fontReaders_.end())
    found = fontReaders_.emplace(path, FontFileReader::Open(path)).first;
  return found->second;
}

std::shared_ptr<FtFace> FtLibrary::Face(const std::string& path, int index) {
  if (!library_) return nullptr;
  // An expired or failed entry locks to null, so the face is opened anew on the next request.
  std::weak_ptr<FtFace>& known = faces_[{path, index}];
  std::shared_ptr<FtFace> face = known.lock();
  if (!face) {
    face = FtFace::Open(library_, path, index, FontReader(path));
    known = face;
  }
  return face;
}

}  // namespace plat::raster
