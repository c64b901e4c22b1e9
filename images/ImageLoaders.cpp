/*
 * Loads pictures from files or memory and, where asked, builds the mask of their transparent
 * parts. The file functions read the bytes and pass them to their in-memory counterparts, and each
 * path ends in Decode, which picks a decoder by the leading bytes. A null result stands for
 * failure throughout. Where a mask is wanted, it is made before the conversion to the screen
 * format.
 */
#include "images/ImageLoaders.h"

#include <cctype>

#include "images/BmpReader.h"
#include "images/GifBridge.h"
#include "images/ScreenFormat.h"
#include "images/Transparency.h"
#include "platform/core/Files.h"
#include "platform/core/PictureDecoder.h"

namespace {

uint64_t g_fileReads = 0;

std::unique_ptr<plat::Bitmap> Decode(const uint8_t* data, size_t size, bool convert) {
  auto bitmap = std::make_unique<plat::Bitmap>();
  bool ok = false;
  bool stillGif = false;
  switch (ImageKindOf(data, size)) {
    case ikBmp: ok = ReadBmp(data, size, *bitmap); break;
    case ikGif87:
    case ikGif89: {
      TGifStill gif;
      ok = LoadGifStill(data, size, gif);
      if (ok) {
        *bitmap = std::move(gif.Frame);
        stillGif = gif.Still;
      }
      break;
    }
    case ikPng:
    case ikJpeg: {
      auto format = ImageKindOf(data, size) == ikPng ? plat::PictureFormat::Png
                                                     : plat::PictureFormat::Jpeg;
      if (plat::PictureDecoder* decoder = plat::DecoderFor(format))
        ok = decoder->Decode(data, size, *bitmap, nullptr);
      break;
    }
    default: break;
  }
  // A decoder that reports success but leaves an empty bitmap counts as a failure too.
  if (!ok || bitmap->Empty()) return nullptr;
  // A GIF with a single frame skips the conversion; the first frame of an animated one gets it.
  if (convert && !stillGif) ToScreenFormat(*bitmap);
  return bitmap;
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

}  // namespace

uint64_t PictureFileReads() { return g_fileReads; }

bool ReadPictureFile(const std::string& name, std::string& bytes) {
  bytes.clear();
  std::string path = plat::ResolveExistingFile(name);
  if (path.empty()) return false;
  // Counted before the read, so a read that fails counts as well, but a name that resolves to no
  // file does not.
  ++g_fileReads;
  try {
    bytes = plat::ReadFileBytes(path);
  } catch (const std::exception&) {
    bytes.clear();
    return false;
  }
  return true;
}

std::string PictureExtension(const std::string& name) {
  size_t slash = name.find_last_of("/\\");
  size_t dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder: "dir.v2/photo" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  // Keeps the dot and at most nine characters after it.
  std::string ext = name.substr(dot, 10);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::unique_ptr<plat::Bitmap> LoadPictureBytes(const uint8_t* data, size_t size, bool convert) {
  if (!data || size == 0) return nullptr;
  return Decode(data, size, convert);
}

std::unique_ptr<plat::Bitmap> LoadPictureFile(const std::string& name, bool convert) {
  std::string bytes;
  if (!ReadPictureFile(name, bytes)) return nullptr;
  return LoadPictureBytes(Bytes(bytes), bytes.size(), convert);
}

// The caller's kind goes in as a wish and comes out as what was used: a transparent colour found
// in a GIF or PNG overrides it, otherwise it stands. The extension, not the content, decides which
// of the two lookups is tried.
std::unique_ptr<plat::Bitmap> LoadImageBytes(const uint8_t* data, size_t size,
                                             const std::string& extension, TTransparency& kind,
                                             std::unique_ptr<plat::MaskBitmap>& mask) {
  mask.reset();
  plat::TColor colour = 0;
  if (extension == ".gif" && GifTransparentColorOf(data, size, colour)) kind = trGif;
  else if (extension == ".png" && PngTransparentColorOf(data, size, colour)) kind = trPng;
  if (kind == trOpaque) return LoadPictureBytes(data, size, true);
  // The mask is taken from the picture as loaded; conversion for the screen
  // leaves our bitmaps' pixels as they are, so one decode serves both.
  auto bitmap = LoadPictureBytes(data, size, false);
  if (!bitmap) return nullptr;
  mask = MakeMask(*bitmap, kind != trLowerLeft, colour);
  if (!mask) return nullptr;
  ToScreenFormat(*bitmap);
  return bitmap;
}

std::unique_ptr<plat::Bitmap> LoadImageFile(const std::string& name, TTransparency& kind,
                                            std::unique_ptr<plat::MaskBitmap>& mask) {
  mask.reset();
  std::string bytes;
  if (!ReadPictureFile(name, bytes)) return nullptr;
  return LoadImageBytes(Bytes(bytes), bytes.size(), PictureExtension(name), kind, mask);
}

std::unique_ptr<plat::Bitmap> LoadImageStream(const std::string& data, TTransparency& kind,
                                              std::unique_ptr<plat::MaskBitmap>& mask) {
  mask.reset();
  // Data needs at least 20 bytes to be looked at.
  if (data.size() <= 19) return nullptr;
  TImageKind imageKind = ImageKindOf(Bytes(data), data.size());
  if (imageKind != ikBmp && imageKind != ikJpeg) return nullptr;
  // A JPEG is taken as opaque whatever the caller asked for, so no mask is made for it below.
  if (imageKind == ikJpeg) kind = trOpaque;
  auto bitmap = LoadPictureBytes(Bytes(data), data.size(), false);
  if (!bitmap) return nullptr;
  if (kind == trLowerLeft) mask = MakeMask(*bitmap, false, 0);
  ToScreenFormat(*bitmap);
  return bitmap;
}
