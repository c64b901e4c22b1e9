#include "gif/GifLzw.h"

#include <algorithm>
#include <cstring>

void TGifLzw::Begin(int minCodeSize, const uint8_t* data, size_t size) {
  data_ = data;
  size_ = size;
  pos_ = 0;
  bits_ = 0;
  bitCount_ = 0;
  minCodeSize_ = std::clamp(minCodeSize, 0, MaxMinCodeSize);
  clearCode_ = 1 << minCodeSize_;
  endCode_ = clearCode_ + 1;
  for (int c = 0; c < clearCode_; ++c) {
    prefix_[c] = 0;
    suffix_[c] = static_cast<uint8_t>(c);
    first_[c] = static_cast<uint8_t>(c);
    length_[c] = 1;
  }
  ResetTable();
  pendingLen_ = pendingPos_ = 0;
  status_ = TStatus::Running;
}

void TGifLzw::ResetTable() {
  codeSize_ = minCodeSize_ + 1;
  codeLimit_ = 1 << codeSize_;
  nextCode_ = endCode_ + 1;
  oldCode_ = -1;
}

bool TGifLzw::NextCode(int& code) {
  while (bitCount_ < codeSize_) {
    if (pos_ >= size_) return false;
    bits_ |= static_cast<uint32_t>(data_[pos_++]) << bitCount_;
    bitCount_ += 8;
  }
  code = static_cast<int>(bits_ & ((1u << codeSize_) - 1));
  bits_ >>= codeSize_;
  bitCount_ -= codeSize_;
  return true;
}

size_t TGifLzw::Read(uint8_t* out, size_t count) {
  size_t n = 0;
  if (pendingPos_ < pendingLen_) {
    size_t take = std::min(count, static_cast<size_t>(pendingLen_ - pendingPos_));
    std::memcpy(out, pending_ + pendingPos_, take);
    pendingPos_ += static_cast<int>(take);
    n = take;
  }
  while (n < count && status_ == TStatus::Running) {
    int code;
    if (!NextCode(code)) {
      status_ = TStatus::Ended;
      break;
    }
    if (code == clearCode_) {
      // A run of clear codes is one clear; the end code right after one
      // means the encoder wrote no data, which no valid stream does.
      ResetTable();
      int following;
      do {
        if (!NextCode(following)) {
          status_ = TStatus::Ended;
          return n;
        }
      } while (following == clearCode_);
      if (following == endCode_) {
        status_ = TStatus::BadCode;
        return n;
      }
      code = following;
    } else if (code == endCode_) {
      status_ = TStatus::Ended;
      break;
    }

    if (oldCode_ < 0) {
      // First code after a clear (or at the start): a root. Anything else
      // here is damage; it reads as colour 0 rather than ending the image.
      if (code >= nextCode_) code = 0;
      oldCode_ = code;
    } else {
      if (code > nextCode_ || code >= kTableSize) {
        status_ = TStatus::BadCode;
        break;
      }
      if (nextCode_ < kTableSize) {
        // A code not yet in the table (code == next) stands for the previous
        // string plus its own first character.
        prefix_[nextCode_] = static_cast<uint16_t>(oldCode_);
        suffix_[nextCode_] = code < nextCode_ ? first_[code] : first_[oldCode_];
        first_[nextCode_] = first_[oldCode_];
        length_[nextCode_] = static_cast<uint16_t>(length_[oldCode_] + 1);
        ++nextCode_;
      }
      oldCode_ = code;
      if (nextCode_ >= codeLimit_ && codeSize_ < 12) {
        ++codeSize_;
        codeLimit_ <<= 1;
      }
    }

    // The string is read from its last character back along the prefixes.
    const int len = length_[code];
    uint8_t* dst;
    if (static_cast<size_t>(len) <= count - n) {
      dst = out + n;
      n += len;
    } else {
      dst = pending_;
      pendingLen_ = len;
      pendingPos_ = 0;
    }
    int c = code;
    for (int i = len - 1; i >= 0; --i) {
      dst[i] = suffix_[c];
      c = prefix_[c];
    }
    if (dst == pending_) {
      const size_t take = count - n;
      std::memcpy(out + n, pending_, take);
      pendingPos_ = static_cast<int>(take);
      n += take;
    }
  }
  return n;
}
