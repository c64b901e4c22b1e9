#pragma once
// The collectors the document gathers selected text with: SelTextCount
// counts what copying would produce, SelTextBuf writes it into a buffer.
// Object markers (form controls 2 and 6, images 4 and 7) produce nothing;
// a no-break space (160) is written as a space.

#include <string>

class SelTextCount {
 public:
  virtual ~SelTextCount() = default;
  virtual void Feed(const char* text, int length);
  virtual int Finish() { return Count; }

  char* Dest = nullptr;
  int DestSize = 0;
  int Count = 0;
};

class SelTextBuf : public SelTextCount {
 public:
  // size counts the terminating zero and must be at least 1.
  SelTextBuf(char* buffer, int size) {
    Dest = buffer;
    DestSize = size;
  }
  void Feed(const char* text, int length) override;
  int Finish() override;
};

// The text, then a line end (CR LF).
void FeedLine(SelTextCount& collector, const char* text, int length);
