#pragma once
// The values of tolv.ini the menu reads, and which of them it cannot read.
// The menu's window reads each key with a fallback (the value it has
// already); a value that is present but unreadable silently takes that
// fallback. FindSettingProblems lists those values, by the same readers,
// for the disc checker.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/IniFile.h"

enum class TSettingKind { Integer, Flag, Color, Text };

struct TSettingKey {
  const char* Section;
  const char* Key;
  TSettingKind Kind;
};

// Every key the menu reads, in the order it reads them.
const std::vector<TSettingKey>& MenuSettingKeys();

// A colour setting: a colour name (clWindow, clRed ...), a profile integer
// (a Windows colour value), or "red,green,blue" with blanks allowed before
// each number. Unreadable parts keep the fallback's own part; a value that
// is none of these is the fallback. fellBack (when given) tells whether
// any of the fallback was used.
plat::TColor ReadColorSetting(const std::string& text, plat::TColor fallback,
                              bool* fellBack = nullptr);

struct TSettingProblem {
  std::string Section, Key, Value;
  int Line = 0;
  std::string Message;
};

// The values present in the file that the menu reads, cannot read and
// replaces by their defaults, in file order (Left and Top count only for a
// window that is not centred).
std::vector<TSettingProblem> FindSettingProblems(const plat::TIniFile& ini);
