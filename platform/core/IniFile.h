#pragma once
// Reading Windows profile files (the settings file). Results are those of
// the Windows profile functions:
//   - section and key names compare without regard to case; when a section
//     or key appears twice, the first one counts;
//   - blanks around a value are dropped, and one pair of matching quotes
//     around it ("..." or '...') is removed;
//   - a key present with an empty value reads as an empty text;
//   - values are read through a 2048-byte buffer: at most 2047 characters.
// The file is read line by line with bounded memory, so a binary or huge
// file is read as far as it goes without harm: a line longer than 64 KiB
// counts with its first 64 KiB only.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

class TIniFile {
 public:
  // Reads the file now; a file that cannot be read acts as an empty one.
  explicit TIniFile(const std::string& path);
  static TIniFile FromText(std::string_view text);

  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& fallback) const;
  // An optional sign and decimal digits, or hexadecimal digits after "$",
  // "0x" or "0X"; anything else (or a number outside 32 bits) is the fallback.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // Read as an integer: 0 is false, other numbers true; no number: fallback.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  bool SectionExists(std::string_view section) const;
  // The line (from 1) of the value read for a key, or 0 when it has none.
  int LineOf(std::string_view section, std::string_view key) const;

  static constexpr size_t kMaxValue = 2047;

 private:
  TIniFile() = default;
  void ParseLine(std::string_view line);
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  struct Section {
    std::unordered_map<std::string, std::string> values;  // lower-case key -> value
    std::unordered_map<std::string, int> lines;           // lower-case key -> line
  };
  std::unordered_map<std::string, Section> sections_;  // lower-case name
  Section* current_ = nullptr;
  bool currentIsDuplicate_ = false;
  int lineNumber_ = 0;  // of the line ParseLine reads
};

// The integer rule of the profile reader, on its own.
std::optional<int> ParseProfileInteger(std::string_view text);

}  // namespace plat
