/*
 * Parses INI text once, from a file or a string, and then answers lookups from memory. Both
 * sources feed ParseLine one line at a time and in order, because it carries the current section
 * and the line number from call to call. Names are lower-cased when stored and when looked up, so
 * case does not matter. The first definition of a section or key wins, and the typed readers go
 * through Find and return the fallback when it has nothing usable.
 */
#include "platform/core/IniFile.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "platform/core/Ascii.h"

namespace plat {
namespace {

// Bytes of a line beyond this length are dropped.
constexpr size_t kMaxLine = 64 * 1024;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// The whole text must be a number: "12x", "-" and "0x" give nullopt. Hex covers 32 bits and wraps,
// so "$FFFFFFFF" is -1, while decimal must fit an int.
std::optional<int> ParseProfileInteger(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= s.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < s.size(); ++i) {
    int d = hex ? HexDigitValue(s[i]) : DigitValue(s[i]);
    if (d < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + d;
    // Checking after each digit keeps value far from 64-bit overflow. The decimal limit lets
    // "-2147483648" through; the same number without the minus is refused below.
    if (value > (hex ? 0xFFFFFFFFull : 0x80000000ull)) return std::nullopt;
  }
  if (hex) {
    // Negated as 32 bits, so "-$80000000" wraps to itself instead of
    // overflowing.
    auto bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
  }
  if (!negative && value > 0x7FFFFFFFull) return std::nullopt;
  int64_t v = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  return static_cast<int>(v);
}

TIniFile::TIniFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened leaves no sections, so reads return their fallbacks.
  if (!f) return;
  std::string line;
  bool overlong = false;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    for (size_t i = 0; i < n; ++i) {
      char c = buf[i];
      if (c == '\n') {
        ParseLine(line);
        line.clear();
        overlong = false;
      } else if (!overlong) {
        if (line.size() < kMaxLine) line += c;
        else overlong = true;
      }
    }
  }
  // Handles a last line that has no line break; after a final break it only parses an empty line.
  ParseLine(line);
  std::fclose(f);
}

TIniFile TIniFile::FromText(std::string_view text) {
  TIniFile ini;
  size_t start = 0;
  // The test is <= so that the text after the last break is parsed even when empty, as the file
  // constructor does.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ini.ParseLine(text.substr(start, std::min(end - start, kMaxLine)));
    start = end + 1;
  }
  return ini;
}

void TIniFile::ParseLine(std::string_view raw) {
  // Counted before blank lines and comments are skipped, so the numbers match the text.
  ++lineNumber_;
  // A byte-order mark before the first section header is not part of it.
  if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
  std::string_view line = Trim(raw);
  if (line.empty() || line.front() == ';') return;
  if (line.front() == '[') {
    size_t close = line.find(']');
    // Without a closing bracket the rest of the line is the name: "[ Main" gives "main".
    std::string name =
        Lower(Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
    auto [it, inserted] = sections_.try_emplace(name);
    current_ = &it->second;
    // A repeated section adds nothing: its keys are skipped until the next header.
    currentIsDuplicate_ = !inserted;
    return;
  }
  if (!current_ || currentIsDuplicate_) return;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  std::string key = Lower(Trim(line.substr(0, eq)));
  if (key.empty()) return;
  // Only the first '=' splits the line, so "a=b=c" stores "b=c" under "a".
  std::string_view value = Trim(line.substr(eq + 1));
  // One matching pair of quotes is removed after trimming, so blanks inside it survive. The size
  // test keeps a lone quote from counting as a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (value.size() > kMaxValue) value = value.substr(0, kMaxValue);
  // The line number is stored only with the value that was kept, so LineOf points at the
  // definition in use.
  if (current_->values.try_emplace(key, value).second)
    current_->lines.emplace(std::move(key), lineNumber_);
}

// An empty stored value is still found; nullopt means that the section or key is absent.
std::optional<std::string> TIniFile::Find(std::string_view section, std::string_view key) const {
  auto s = sections_.find(Lower(section));
  if (s == sections_.end()) return std::nullopt;
  auto k = s->second.values.find(Lower(key));
  if (k == s->second.values.end()) return std::nullopt;
  return k->second;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 const std::string& fallback) const {
  auto v = Find(section, key);
  return v ? *v : fallback;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  auto v = Find(section, key);
  if (!v) return fallback;
  auto n = ParseProfileInteger(*v);
  // A value that is present but not a number also gives the fallback.
  return n ? *n : fallback;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // Only numbers count: "2" is true, while "yes" gives the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

// Gives 0 when the section or key is not found.
int TIniFile::LineOf(std::string_view section, std::string_view key) const {
  auto s = sections_.find(Lower(section));
  if (s == sections_.end()) return 0;
  auto line = s->second.lines.find(Lower(key));
  return line == s->second.lines.end() ? 0 : line->second;
}

bool TIniFile::SectionExists(std::string_view section) const {
  return sections_.count(Lower(section)) != 0;
}

}  // namespace plat
