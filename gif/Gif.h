#pragma once
// TGif: reads a GIF87a or GIF89a file and composes its frames.
//
// ReadGif reads the structure: the logical screen, the colour tables, every
// image's rectangle, flags and compressed data, its graphic control
// extension and the NETSCAPE loop count. BuildStrip then decompresses the
// images and composes every frame, each the size of the logical screen, side
// by side into one strip, with a mask strip (white = transparent) when the
// picture needs one. Decompressing straight into the strip keeps memory to
// the strip itself: no image is ever held as a separate index buffer.
//
// Damaged files. Reading stops at the first fault. When at least one image
// was complete by then, the images read so far stay and the rest of the file
// is ignored; an image cut short is dropped. Without a complete image the
// fault is raised as EGifError. Compressed data that holds an impossible
// code drops that image and those after it in BuildStrip, or fails it when
// it is the first. Data that ends early leaves the rest of its image in
// colour index 0.
//
// Limits. A picture whose strip would exceed MaxStripPixels (screen width x
// height x frames), or with more than MaxFrames frames, is refused with
// geTooLarge before any pixel memory is taken; so is a zero-sized screen
// (geZeroSize). Decompression stops after MaxDecodedIndices colour indices
// for the whole file, as if the data had ended, so no file can keep it busy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Bitmap.h"

class TGifLzw;

// Error numbers; the text of each is GifErrorText's.
enum TGifError : int {
  geNone = 0,
  geSignature = 1,
  geNoColorTable = 2,
  geUnknownBlock = 4,
  geExtensionSize = 5,
  geUnknownExtension = 6,
  geExtensionTerminator = 7,
  geIndexRange = 15,
  geLzwCodeSize = 12,
  geLzwData = 13,
  geNoImage = 18,
  geEndOfFile = 24,
  geTooLarge = 25,
  geZeroSize = 26,
};

std::string GifErrorText(TGifError error);

// Raised by TGif. what() is "TGif: " and the error's text.
class EGifError : public std::runtime_error {
 public:
  EGifError(TGifError code, const std::string& text);
  TGifError Code;
};

// What happens to a frame's rectangle before the next frame is drawn.
enum class TGifDisposal : uint8_t {
  gdUnspecified = 0,  // stays, as gdKeep
  gdKeep = 1,
  gdBackground = 2,   // cleared to transparent
  gdPrevious = 3,     // restored to what was there before the frame
};

struct TGifScreen {
  int Width = 0;
  int Height = 0;
  bool HasGlobalTable = false;
  int ColorResolution = 0;
  bool Sorted = false;
  int GlobalTableSize = 0;
  int BackgroundIndex = 0;
  int AspectRatio = 0;
  int GlobalTableIndex = -1;  // into the colour tables
};

// A colour table as strip pixels (0xFFRRGGBB). Entries past Count are black:
// that is the colour of an index the table does not hold.
struct TGifColorTable {
  int Count = 0;
  uint32_t Pixels[256];
};

// The graphic control extension.
struct TGifControl {
  uint8_t Disposal = 0;  // bits 2 to 4 of the packed byte
  bool UserInput = false;
  bool Transparent = false;
  int Delay = 0;  // hundredths of a second
  int TransparentIndex = 0;
};

struct TGifImageRecord {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;  // cut to the screen height
  int FullHeight = 0;  // as the file gives it; rows below the screen are read and dropped
  bool HasLocalTable = false;
  bool Interlaced = false;
  bool Sorted = false;
  int LocalTableSize = 0;
  int TableIndex = -1;
  int MinCodeSize = 0;
  bool HasControl = false;
  TGifControl Control;
  size_t CodeOffset = 0;  // the image's compressed bytes in the code store
  size_t CodeSize = 0;
};

// Every frame side by side: frame i (from 0) is columns i*W .. i*W+W-1.
struct TGifStrip {
  plat::Bitmap Image;
  std::unique_ptr<plat::MaskBitmap> Mask;  // none when every pixel is opaque
  int FrameWidth = 0;
  int FrameHeight = 0;
  int FrameCount = 0;
};

class TGif {
 public:
  static constexpr int64_t MaxStripPixels = int64_t{1} << 25;
  static constexpr int MaxFrames = 4096;
  static constexpr int64_t MaxDecodedIndices = int64_t{1} << 28;

  TGif() = default;

  // Reads the whole file from memory. Throws EGifError (see above).
  void ReadGif(const uint8_t* data, size_t size);

  int ScreenWidth() const { return screen_.Width; }
  int ScreenHeight() const { return screen_.Height; }
  const TGifScreen& Screen() const { return screen_; }
  int ImageCount() const { return static_cast<int>(images_.size()); }
  // Image i (from 0); geIndexRange for an index outside the list.
  const TGifImageRecord& Image(int i) const;
  int ImageLeft(int i) const { return Image(i).Left; }
  int ImageTop(int i) const { return Image(i).Top; }
  int ImageWidth(int i) const { return Image(i).Width; }
  int ImageHeight(int i) const { return Image(i).Height; }
  // The image's first graphic control extension, or none.
  const TGifControl* ControlBlockOf(int i) const;
  // Hundredths of a second; 1 when the image has none or 0.
  int DelayOf(int i) const;
  TGifDisposal DisposalOf(int i) const;
  // -1 when the image has no transparent colour.
  int TransparentIndexOf(int i) const;
  bool AnyTransparent() const;
  // The NETSCAPE loop count; -1 when the file has none.
  int LoopSetting() const { return loopSetting_; }
  const std::vector<TGifColorTable>& ColorTables() const { return tables_; }

  // Decompresses and composes every frame (see the file comment). Images
  // whose data proves corrupt are dropped from ImageCount first. Throws
  // EGifError; geTooLarge and geZeroSize before any pixel memory is taken.
  TGifStrip BuildStrip();

  // Back to the state of a new object.
  void ClearAll();

 private:
  class TReader;
  void ReadBlocks(TReader& in);
  void ReadImage(TReader& in);
  void ReadExtension(TReader& in);
  void ReadColorTable(TReader& in, int count);
  void CheckSize(int frames) const;
  bool NeedsMask() const;
  // Decodes image i into strip frame i; false when its data is corrupt.
  bool DecodeFrame(int i, TGifStrip& strip, TGifLzw& lzw, int64_t& budget);

  TGifScreen screen_;
  std::vector<TGifColorTable> tables_;
  std::vector<TGifImageRecord> images_;
  std::vector<uint8_t> codeStore_;
  bool pendingHasControl_ = false;
  TGifControl pendingControl_;
  int loopSetting_ = -1;
};
