/*
 * Holds the table of settings, reads colour values, and checks a settings file against the table.
 * FindSettingProblems walks the table and tests each present value by its kind, with
 * ReadColorSetting telling through fellBack whether any part was unreadable. A key missing from
 * the table is not checked, so a key the menu newly reads must be added there.
 */
#include "shell/SettingsValues.h"

#include <algorithm>

namespace {

// A part of a colour triple: blanks before the number are allowed, anything
// after it makes the part unreadable.
std::optional<int> ReadColorPart(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // For an all-blank part i equals the size, and substr then gives an empty view rather than
  // throwing.
  return plat::ParseProfileInteger(std::string_view(text).substr(i));
}

}  // namespace

const std::vector<TSettingKey>& MenuSettingKeys() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<TSettingKey> keys = {
      {"MainForm", "Width", TSettingKind::Integer},
      {"MainForm", "Height", TSettingKind::Integer},
      {"MainForm", "Center", TSettingKind::Flag},
      {"MainForm", "Left", TSettingKind::Integer},
      {"MainForm", "Top", TSettingKind::Integer},
      {"MainForm", "Color", TSettingKind::Color},
      {"MainForm", "FontColor", TSettingKind::Color},
      {"MainForm", "LinkColor", TSettingKind::Color},
      {"MainForm", "OverLinkColor", TSettingKind::Color},
      {"MainForm", "TextBorder", TSettingKind::Flag},
      {"MainForm", "Caption", TSettingKind::Text},
      {"MainForm", "ShowHints", TSettingKind::Flag},
      {"MainForm", "ShowPanel", TSettingKind::Flag},
      {"Lang", "Close", TSettingKind::Text},
      {"Lang", "Question", TSettingKind::Text},
      {"Lang", "Clipboard", TSettingKind::Text},
  };
  return keys;
}

plat::TColor ReadColorSetting(const std::string& text, plat::TColor fallback, bool* fellBack) {
  bool usedFallback = false;
  plat::TColor result = fallback;
  // The parts start as the fallback's, so a part that cannot be read leaves its own share in
  // place.
  int red = plat::RedOf(fallback), green = plat::GreenOf(fallback),
      blue = plat::BlueOf(fallback);
  size_t comma = text.find(',');
  if (comma == std::string::npos) {
    if (auto named = plat::ColorFromName(text)) result = *named;
    else if (auto number = plat::ParseProfileInteger(text)) result = static_cast<plat::TColor>(*number);
    else usedFallback = true;
  } else {
    auto take = [&](const std::string& part, int& into) {
      if (auto v = ReadColorPart(part)) into = *v;
      else usedFallback = true;
    };
    take(text.substr(0, comma), red);
    std::string rest = text.substr(comma + 1);
    size_t second = rest.find(',');
    if (second != std::string::npos) {
      take(rest.substr(0, second), green);
      take(rest.substr(second + 1), blue);
    } else {
      // With one comma, as in "10,20", only red is taken; green and blue stay the fallback's and
      // the 20 is not read.
      usedFallback = true;
    }
    // Only the low eight bits count: 300 becomes 44, and this is not reported as a fallback.
    result = plat::Rgb(red & 0xFF, green & 0xFF, blue & 0xFF);
  }
  if (fellBack) *fellBack = usedFallback;
  return result;
}

std::vector<TSettingProblem> FindSettingProblems(const plat::TIniFile& ini) {
  std::vector<TSettingProblem> problems;
  // A marker default tells a missing key, which is no problem, from one present with an empty
  // value.
  constexpr const char* kAbsent = "\x01";
  // Left and Top are read only for a window that is not centred.
  const bool centred = ini.ReadBool("MainForm", "Center", true);
  for (const TSettingKey& key : MenuSettingKeys()) {
    const std::string_view name = key.Key;
    if (centred && (name == "Left" || name == "Top")) continue;
    const std::string value = ini.ReadString(key.Section, key.Key, kAbsent);
    if (value == kAbsent) continue;
    std::string message;
    switch (key.Kind) {
      case TSettingKind::Integer:
        if (!plat::ParseProfileInteger(value))
          message = "is not a whole number; the menu uses its default";
        break;
      case TSettingKind::Flag:
        if (!plat::ParseProfileInteger(value))
          message = "is not a number (0 for no, 1 for yes); the menu uses its default";
        break;
      case TSettingKind::Color: {
        bool fellBack = false;
        // The fallback colour has no effect here; only the flag is used.
        ReadColorSetting(value, plat::clBlack, &fellBack);
        if (fellBack)
          message = "is not a colour (a name such as clWindow, a number, or red,green,blue);"
                    " the menu uses its default";
        break;
      }
      case TSettingKind::Text: break;
    }
    if (message.empty()) continue;
    problems.push_back({key.Section, key.Key, value, ini.LineOf(key.Section, key.Key),
                        std::move(message)});
  }
  // Problems are found in table order; the stable sort keeps that order for equal line numbers.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const TSettingProblem& a, const TSettingProblem& b) { return a.Line < b.Line; });
  return problems;
}
