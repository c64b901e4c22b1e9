// Reading the file structure: signature, screen, colour tables, images and
// extensions. Pixels are decompressed later, by BuildStrip (GifStrip.cpp).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "gif/Gif.h"
#include "platform/core/PictureDecoder.h"

std::string GifErrorText(TGifError error) {
  switch (error) {
    case geNone: return "no error";
    case geSignature: return "Invalid GIF Signature Code";
    case geNoColorTable: return "No Local or Global Color Table for Image";
    case geUnknownBlock: return "Unknown Graphics Operation Code";
    case geExtensionSize: return "Invalid Extension Block Size";
    // ReadExtension raises this code with its own text, which carries the label, instead of this
    // one.
    case geUnknownExtension: return "[special message]";
    case geExtensionTerminator: return "Invalid Extension Block Terminator";
    case geLzwCodeSize: return "Invalid LZW Code Size";
    case geLzwData: return "Invalid LZW Data Format";
    case geIndexRange: return "Value Out Of Range";
    case geNoImage: return "No Image Description";
    case geEndOfFile: return "Unexpected end of file";
    case geTooLarge: return "Animated GIF too large";
    case geZeroSize: return "Zero width or height";
  }
  return "next message";
}

EGifError::EGifError(TGifError code, const std::string& text)
    : std::runtime_error("TGif: " + text), Code(code) {}

namespace {
[[noreturn]] void Fail(TGifError error) { throw EGifError(error, GifErrorText(error)); }
}  // namespace

// Bytes of the file with the reads the format needs. Reading past the end
// is an error except for a block introducer, which then reads as the end.
class TGif::TReader {
 public:
  TReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // Cannot wrap below zero, since each read checks the bound before it moves pos_.
  size_t Left() const { return size_ - pos_; }
  uint8_t Byte() {
    if (pos_ >= size_) Fail(geEndOfFile);
    return data_[pos_++];
  }
  // Zero at the end of the data is also a block that ends ReadBlocks, so a file without a trailer
  // byte finishes normally.
  uint8_t IntroducerOrEnd() { return pos_ < size_ ? data_[pos_++] : 0; }
  // The low byte is read in its own statement because the operands of | have no fixed order of
  // evaluation. Bytes 2C 01 give 300.
  int Word() {
    int low = Byte();
    return low | (Byte() << 8);
  }
  // The pointer goes into the caller's buffer, not a copy. Comparing with Left() avoids an
  // overflow that adding n to pos_ could cause.
  const uint8_t* Take(size_t n) {
    if (Left() < n) Fail(geEndOfFile);
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  // Calls each(bytes, length) for every data sub-block up to the terminator.
  template <typename Each>
  void SubBlocks(Each each) {
    // Each length is 1 to 255, and the zero terminator is consumed too, which leaves the reader at
    // the next block introducer.
    for (int len = Byte(); len != 0; len = Byte()) each(Take(len), len);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

void TGif::ClearAll() {
  screen_ = TGifScreen();
  tables_.clear();
  images_.clear();
  codeStore_.clear();
  // clear() alone would keep the capacity of the compressed data allocated.
  codeStore_.shrink_to_fit();
  pendingHasControl_ = false;
  pendingControl_ = TGifControl();
  loopSetting_ = -1;
}

void TGif::ReadGif(const uint8_t* data, size_t size) {
  ClearAll();
  TReader in(data, size);
  // Checked before any read so that a very short file reports a bad signature, not an unexpected
  // end.
  if (size < 6) Fail(geSignature);
  char signature[7] = {};
  for (int i = 0; i < 6; ++i) signature[i] = static_cast<char>(std::toupper(in.Byte()));
  if (std::strcmp(signature, "GIF87A") != 0 && std::strcmp(signature, "GIF89A") != 0)
    Fail(geSignature);

  screen_.Width = in.Word();
  screen_.Height = in.Word();
  const int packed = in.Byte();
  screen_.HasGlobalTable = packed & 0x80;
  screen_.ColorResolution = ((packed >> 4) & 7) + 1;
  screen_.Sorted = packed & 0x08;
  // The low three bits give 2 to 256 entries: 0 gives 2, and 7 gives 256.
  screen_.GlobalTableSize = 2 << (packed & 7);
  screen_.BackgroundIndex = in.Byte();
  screen_.AspectRatio = in.Byte();
  if (screen_.Width == 0 || screen_.Height == 0) Fail(geZeroSize);
  CheckSize(1);
  if (screen_.HasGlobalTable) {
    // Outside the try block below, so a global table cut short always fails the file.
    ReadColorTable(in, screen_.GlobalTableSize);
    screen_.GlobalTableIndex = static_cast<int>(tables_.size()) - 1;
  }

  try {
    ReadBlocks(in);
  } catch (const EGifError& e) {
    // A damaged tail costs only what it damaged; a picture too large is
    // refused as a whole.
    if (images_.empty() || e.Code == geTooLarge) throw;
  }
  // A control block after the last image belongs to no image.
  pendingHasControl_ = false;
  if (images_.empty()) Fail(geNoImage);
}

void TGif::ReadBlocks(TReader& in) {
  for (;;) {
    switch (in.IntroducerOrEnd()) {
      case 0x00:
      case 0x3B:
        return;
      case 0x2C:
        ReadImage(in);
        break;
      case 0x21:
        ReadExtension(in);
        break;
      default:
        Fail(geUnknownBlock);
    }
  }
}

void TGif::ReadColorTable(TReader& in, int count) {
  // Taken before the table is added, so a table cut short leaves no half-filled entry in tables_.
  const uint8_t* rgb = in.Take(static_cast<size_t>(count) * 3);
  TGifColorTable& table = tables_.emplace_back();
  table.Count = count;
  std::fill(std::begin(table.Pixels), std::end(table.Pixels), 0xFF000000u);
  for (int i = 0; i < count; ++i, rgb += 3)
    table.Pixels[i] = 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
}

void TGif::CheckSize(int frames) const {
  // 64-bit arithmetic is needed because two 16-bit sides can already exceed 32 bits. At 640 x 480
  // the strip limit admits 109 frames (33,484,800 pixels) and refuses 110.
  const int64_t pixels = int64_t{screen_.Width} * screen_.Height * frames;
  // The screen also obeys the limit every picture of the page obeys.
  if (frames > MaxFrames || pixels > MaxStripPixels ||
      !plat::PictureSizeAcceptable(screen_.Width, screen_.Height))
    Fail(geTooLarge);
}

void TGif::ReadImage(TReader& in) {
  // Counts this image as well, before any of it is read. ReadGif passes geTooLarge on even when
  // earlier images are complete.
  CheckSize(ImageCount() + 1);
  TGifImageRecord image;
  image.HasControl = pendingHasControl_;
  // Copied even when no control block is pending, so Control may hold an earlier image's values.
  // Readers must test HasControl first, as ControlBlockOf and AnyTransparent do.
  image.Control = pendingControl_;
  pendingHasControl_ = false;

  image.Left = in.Word();
  image.Top = in.Word();
  image.Width = in.Word();
  image.FullHeight = in.Word();
  image.Height = std::min(image.FullHeight, screen_.Height);
  const int packed = in.Byte();
  image.HasLocalTable = packed & 0x80;
  image.Interlaced = packed & 0x40;
  image.Sorted = packed & 0x20;
  image.LocalTableSize = 2 << (packed & 7);
  if (image.HasLocalTable) {
    ReadColorTable(in, image.LocalTableSize);
    // An index, not a pointer, because tables_ may move its elements when a later table is added.
    image.TableIndex = static_cast<int>(tables_.size()) - 1;
  } else if (screen_.GlobalTableIndex >= 0) {
    image.TableIndex = screen_.GlobalTableIndex;
  } else {
    Fail(geNoColorTable);
  }
  image.MinCodeSize = in.Byte();

  // An image cut short must leave no bytes behind in the store.
  image.CodeOffset = codeStore_.size();
  try {
    // Sub-blocks are joined without their length bytes, since an LZW code may span two of them and
    // TGifLzw reads one continuous run.
    in.SubBlocks([&](const uint8_t* bytes, int len) {
      codeStore_.insert(codeStore_.end(), bytes, bytes + len);
    });
  } catch (...) {
    codeStore_.resize(image.CodeOffset);
    throw;
  }
  image.CodeSize = codeStore_.size() - image.CodeOffset;
  // The same limit as TGifLzw::MaxMinCodeSize: codes start one bit wider than the minimum and may
  // not exceed 12 bits.
  if (image.MinCodeSize > 11) Fail(geLzwCodeSize);
  if (image.Width == 0 || image.Height == 0) Fail(geZeroSize);
  // Added only after every check has passed, so ReadGif can keep whatever is in images_ when a
  // later block fails.
  images_.push_back(image);
}

void TGif::ReadExtension(TReader& in) {
  const int label = in.Byte();
  switch (label) {
    case 0xF9: {
      if (in.Byte() != 4) Fail(geExtensionSize);
      TGifControl control;
      const int packed = in.Byte();
      // A packed byte of 0x09 gives disposal 2 and a transparent colour, without user input.
      control.Disposal = static_cast<uint8_t>((packed >> 2) & 7);
      control.UserInput = packed & 0x02;
      control.Transparent = packed & 0x01;
      control.Delay = in.Word();
      control.TransparentIndex = in.Byte();
      if (in.Byte() != 0) Fail(geExtensionTerminator);
      // The first control block before an image is the one that counts.
      if (!pendingHasControl_) {
        pendingControl_ = control;
        pendingHasControl_ = true;
      }
      break;
    }
    case 0xFE:
      in.SubBlocks([](const uint8_t*, int) {});
      break;
    case 0x01:
      if (in.Byte() != 12) Fail(geExtensionSize);
      in.Take(12);
      in.SubBlocks([](const uint8_t*, int) {});
      break;
    case 0xFF: {
      const int blockSize = in.Byte();
      if (blockSize != 11) {
        in.Take(blockSize);
        in.SubBlocks([](const uint8_t*, int) {});
        break;
      }
      // The 11 bytes are an 8-byte application name, compared here, and a 3-byte code that is
      // skipped.
      const bool netscape = std::memcmp(in.Take(8), "NETSCAPE", 8) == 0;
      in.Take(3);
      bool first = true;
      in.SubBlocks([&](const uint8_t* bytes, int len) {
        // Only a first sub-block of three bytes counts; its last two hold the count, low byte
        // first, so 01 05 00 gives 5.
        if (netscape && first && len == 3) loopSetting_ = bytes[1] | (bytes[2] << 8);
        first = false;
      });
      break;
    }
    default: {
      char text[32];
      std::snprintf(text, sizeof text, "unknown extension: %04X", label);
      // Ends the reading, since ReadBlocks does not skip unknown labels; images already complete
      // are kept by ReadGif.
      throw EGifError(geUnknownExtension, text);
    }
  }
}

// The per-image accessors rely on this bounds check. The reference lasts only until images_
// changes, as in ReadGif or ClearAll.
const TGifImageRecord& TGif::Image(int i) const {
  if (i < 0 || i >= ImageCount()) Fail(geIndexRange);
  return images_[i];
}

const TGifControl* TGif::ControlBlockOf(int i) const {
  const TGifImageRecord& image = Image(i);
  return image.HasControl ? &image.Control : nullptr;
}

int TGif::DelayOf(int i) const {
  const TGifControl* control = ControlBlockOf(i);
  return control && control->Delay != 0 ? control->Delay : 1;
}

TGifDisposal TGif::DisposalOf(int i) const {
  const TGifControl* control = ControlBlockOf(i);
  // Keeps two of the three stored bits so that the result is always a named value: 5 becomes
  // gdKeep.
  return static_cast<TGifDisposal>(control ? control->Disposal & 3 : 0);
}

int TGif::TransparentIndexOf(int i) const {
  const TGifControl* control = ControlBlockOf(i);
  // Index 0 can be the transparent colour, so -1 has to mean none.
  return control && control->Transparent ? control->TransparentIndex : -1;
}

bool TGif::AnyTransparent() const {
  return std::any_of(images_.begin(), images_.end(),
                     [](const TGifImageRecord& r) { return r.HasControl && r.Control.Transparent; });
}
