// Feeds arbitrary bytes to our BMP reader. Besides the sanitizers, it checks
// that an accepted picture is no larger than the reader's limit and that
// its pixel buffer matches its size.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "images/BmpReader.h"
#include "platform/core/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::Bitmap out;
  std::string error;
  bool ok = ReadBmp(data, size, out, &error);
  if (ok) {
    if (!plat::PictureSizeAcceptable(out.Width(), out.Height())) std::abort();
    if (out.Pixels().size() != static_cast<size_t>(out.Width()) * out.Height()) std::abort();
  } else if (!out.Empty() || error.empty()) {
    std::abort();
  }
  return 0;
}
