// The Windows clipboard: text goes on it in two formats at once, the
// program's ANSI code page (CF_TEXT) for old programs and UTF-16
// (CF_UNICODETEXT) for everything else, so both read the same characters.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/Win32Internal.h"

namespace plat::win32 {
namespace {

// Another program may hold the clipboard for a moment (a clipboard viewer
// reading what we just put there).
bool OpenClipboardPatiently() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (::OpenClipboard(MessageWindow())) return true;
    ::Sleep(10);
  }
  return false;
}

// Every line end (CR, LF or CR LF) as CR LF.
std::u16string WithWindowsLineEnds(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Global memory holding the bytes and a terminating zero of `unit` bytes;
// null when it cannot be had.
HGLOBAL GlobalCopy(const void* data, size_t bytes, size_t unit) {
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes + unit);
  if (memory == nullptr) return nullptr;
  void* target = ::GlobalLock(memory);
  if (target == nullptr) {
    ::GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, data, bytes);
  std::memset(static_cast<char*>(target) + bytes, 0, unit);
  ::GlobalUnlock(memory);
  return memory;
}

// Hands the memory to the clipboard, which owns it from then on; frees it
// when the clipboard will not take it.
void Store(UINT format, HGLOBAL memory) {
  if (memory != nullptr && ::SetClipboardData(format, memory) == nullptr) ::GlobalFree(memory);
}

}  // namespace

void SetClipboardText(const std::u16string& text) {
  if (text.empty()) return;
  const std::u16string unicode = WithWindowsLineEnds(text);
  const wchar_t* wide = reinterpret_cast<const wchar_t*>(unicode.c_str());
  const int wideLength = static_cast<int>(unicode.size());
  std::string ansi;
  const int ansiLength =
      ::WideCharToMultiByte(CP_ACP, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
  if (ansiLength > 0) {
    ansi.resize(static_cast<size_t>(ansiLength));
    ::WideCharToMultiByte(CP_ACP, 0, wide, wideLength, ansi.data(), ansiLength, nullptr, nullptr);
  }
  if (!OpenClipboardPatiently()) return;
  ::EmptyClipboard();
  Store(CF_TEXT, GlobalCopy(ansi.data(), ansi.size(), 1));
  Store(CF_UNICODETEXT, GlobalCopy(unicode.data(), unicode.size() * sizeof(char16_t), 2));
  ::CloseClipboard();
}

std::u16string ClipboardText() {
  if (!OpenClipboardPatiently()) return {};
  std::u16string text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const char16_t*>(::GlobalLock(data))) {
      // Never past the memory's end, should the text lack its zero.
      const size_t limit = ::GlobalSize(data) / sizeof(char16_t);
      size_t n = 0;
      while (n < limit && chars[n] != 0) ++n;
      text.assign(chars, n);
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

}  // namespace plat::win32
