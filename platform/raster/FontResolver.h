#pragma once
// Finds the font file for a face name and style through fontconfig, the way
// the Windows font mapper would answer for the names pages use.
//
// A name counts as resolved when fontconfig offers an installed family for it
// with a strong binding: the name itself, or an alias that stands in for it
// (fontconfig's metric aliases give Arial, Times New Roman and Courier New
// their Liberation equivalents; our own rules add MS Sans Serif, Microsoft
// Sans Serif, Tahoma, and Windows' substitutes for Helvetica, Times and
// Courier). fontconfig's weak defaults ("some sans font") do not
// count: such names fall back to Liberation Sans, as Windows falls back to
// Arial, so an unknown face looks the same on every machine.

#include <map>
#include <set>
#include <string>
#include <tuple>

struct _FcConfig;

namespace plat::raster {

struct FontFile {
  std::string Path;     // empty when no font file could be found at all
  int Index = 0;        // face index inside a collection
  bool Bold = false;    // the file's own weight is bold
  bool Italic = false;  // the file's own slant is italic or oblique
};

class FontResolver {
 public:
  FontResolver();
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  // The file for a face name and style; answers are cached.
  const FontFile& Resolve(const std::string& name, bool bold, bool italic);
  // The family used when a name resolves to nothing usable.
  static constexpr const char* kFallbackFamily = "Liberation Sans";

 private:
  std::string ChooseFamily(const std::string& name);
  FontFile MatchFile(const std::string& family, bool bold, bool italic);
  bool IsInstalledFamily(const std::string& family) const;

  _FcConfig* config_ = nullptr;
  std::set<std::string> installed_;  // folded family names
  std::map<std::tuple<std::string, bool, bool>, FontFile> cache_;
};

// Lower case without blanks: how fontconfig compares family names.
std::string FoldFamilyName(const std::string& name);

}  // namespace plat::raster
