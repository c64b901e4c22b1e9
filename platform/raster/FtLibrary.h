#pragma once
// The FreeType library and what every font opened through it shares: one
// reader for each font file and one face for each face of a file.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/raster/FontFileReader.h"
#include "platform/raster/FtFace.h"

struct FT_LibraryRec_;

namespace plat::raster {

// Shared so that faces can be closed after the engine that opened them is
// gone; whoever holds a face holds the library too, for it must outlive them.
class FtLibrary {
 public:
  FtLibrary();
  ~FtLibrary();
  FtLibrary(const FtLibrary&) = delete;
  FtLibrary& operator=(const FtLibrary&) = delete;
  FT_LibraryRec_* Get() const { return library_; }
  // A font file's reader, opened once for every face made from it; nullptr
  // when it cannot be opened (the face then opens the file itself).
  std::shared_ptr<FontFileReader> FontReader(const std::string& path);
  // The scalable face at `index` in the file, open while any font uses it;
  // nullptr when it cannot be opened or is not scalable.
  std::shared_ptr<FtFace> Face(const std::string& path, int index);

 private:
  FT_LibraryRec_* library_ = nullptr;
  std::map<std::string, std::shared_ptr<FontFileReader>> fontReaders_;
  // Not owned: a face closes when its last font goes.
  std::map<std::pair<std::string, int>, std::weak_ptr<FtFace>> faces_;
};

}  // namespace plat::raster
