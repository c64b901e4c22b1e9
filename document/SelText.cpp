/*
 * Counts or copies selected text that arrives in pieces. Both collectors skip object markers, so
 * their counts agree while the buffer has room; the copying one stops a byte short of DestSize,
 * where Finish puts the zero.
 */
#include "document/SelText.h"

#include "document/Section.h"

void SelTextCount::Feed(const char* text, int length) {
  for (int i = 0; i < length; ++i)
    if (!IsObjectMarker(text[i])) ++Count;
}

void SelTextBuf::Feed(const char* text, int length) {
  for (int i = 0; i < length && Count < DestSize - 1; ++i) {
    char c = text[i];
    if (IsObjectMarker(c)) continue;
    Dest[Count++] = static_cast<unsigned char>(c) == kNoBreakSpace ? ' ' : c;
  }
}

int SelTextBuf::Finish() {
  if (DestSize >= 1) Dest[Count < DestSize ? Count : DestSize - 1] = '\0';
  return Count + 1;
}

void FeedLine(SelTextCount& collector, const char* text, int length) {
  collector.Feed(text, length);
  static const char kLineEnd[] = {13, 10};
  collector.Feed(kLineEnd, 2);
}
