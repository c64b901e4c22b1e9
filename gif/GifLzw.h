#pragma once
// TGifLzw: the variable-length LZW decompressor of GIF image data.
//
// It turns the concatenated data sub-blocks of one image into colour
// indices, a block at a time, so the caller can place rows as they come.
// Codes are read low bit first; the code size starts at minimum + 1 bits and
// grows to at most 12. A stream that does not open with a clear code is
// read as if it did. Once the table holds 4096 codes no entries are added
// and decoding goes on with the full table until a clear code comes.
//
// Decoding stops at the end code, when the data runs out (fewer bits left
// than one code), or at a code that cannot be valid (greater than the next
// free code, or the end code right after a clear); the last two are errors,
// told apart by Status(). Bad input never reads outside the data or the
// tables.

#include <cstddef>
#include <cstdint>

class TGifLzw {
 public:
  enum class TStatus {
    Running,    // more indices may follow
    Ended,      // end code read, or the data is used up
    BadCode,    // a code that no valid stream holds
  };

  // Largest minimum code size a stream may declare (codes grow to 12 bits).
  static constexpr int MaxMinCodeSize = 11;

  // Starts on a stream. minCodeSize above MaxMinCodeSize is refused by the
  // caller (the code would not fit); data must stay alive while decoding.
  void Begin(int minCodeSize, const uint8_t* data, size_t size);

  // Writes up to count indices to out; returns how many were written. Fewer
  // than count only when decoding has stopped (see Status()).
  size_t Read(uint8_t* out, size_t count);

  TStatus Status() const { return status_; }

 private:
  static constexpr int kTableSize = 4096;

  // Next code from the bit stream; false when too few bits are left.
  bool NextCode(int& code);
  void ResetTable();

  // Table: the prefix code, the last character, the first character and the
  // length of each code's string.
  uint16_t prefix_[kTableSize];
  uint8_t suffix_[kTableSize];
  uint8_t first_[kTableSize];
  uint16_t length_[kTableSize];

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  uint32_t bits_ = 0;
  int bitCount_ = 0;

  int minCodeSize_ = 2;
  int codeSize_ = 3;
  int clearCode_ = 4;
  int endCode_ = 5;
  int nextCode_ = 6;
  int codeLimit_ = 8;
  int oldCode_ = -1;  // -1 just after a clear: the next code starts afresh

  // The string of the last code, written out in order; pendingPos_ is the
  // first character not yet handed out.
  uint8_t pending_[kTableSize];
  int pendingLen_ = 0;
  int pendingPos_ = 0;

  TStatus status_ = TStatus::Ended;
};
