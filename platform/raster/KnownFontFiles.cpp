#include "platform/raster/KnownFontFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace plat::raster {
namespace {

// Folded face names and the Liberation family that answers for each: the
// metric twins fontconfig's own aliases name, our added dialog and
// substitute faces (FontResolver.cpp), the families themselves, and no name
// at all (the fallback face).
struct KnownFace {
  const char* folded;
  const char* stem;  // file name up to the style
};
constexpr KnownFace kKnownFaces[] = {
    {"", "LiberationSans"},
    {"arial", "LiberationSans"},
    {"helvetica", "LiberationSans"},
    {"mssansserif", "LiberationSans"},
    {"microsoftsansserif", "LiberationSans"},
    {"tahoma", "LiberationSans"},
    {"liberationsans", "LiberationSans"},
    {"timesnewroman", "LiberationSerif"},
    {"times", "LiberationSerif"},
    {"liberationserif", "LiberationSerif"},
    {"couriernew", "LiberationMono"},
    {"courier", "LiberationMono"},
    {"liberationmono", "LiberationMono"},
};

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// True when the folder is missing, or holds only entries from `allowed`
// (fontconfig's own ".uuid" marker is always allowed).
bool HoldsOnly(const char* folder, std::initializer_list<std::string_view> allowed) {
  DIR* dir = ::opendir(folder);
  if (!dir) return !Exists(folder);
  bool only = true;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == ".." || name == ".uuid") continue;
    bool known = false;
    for (std::string_view a : allowed) known = known || name == a;
    if (!known) {
      only = false;
      break;
    }
  }
  ::closedir(dir);
  return only;
}

// The user's folder under an XDG variable, or under HOME when it is unset.
std::string UserFolder(const char* xdgVariable, const char* underHome) {
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + underHome;
  return {};
}

// The Liberation folder of a stock set-up, or empty when the set-up is not
// stock.
std::string StockLiberationFolder() {
  for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
    if (const char* value = std::getenv(variable); value && *value) return {};
  if (Exists("/etc/fonts/local.conf") || Exists("/usr/X11R6/lib/X11/fonts")) return {};
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  const std::string user = home;
  for (const std::string& path :
       {UserFolder("XDG_CONFIG_HOME", "/.config") + "/fontconfig", user + "/.fonts.conf",
        user + "/.fonts.conf.d", user + "/.fonts",
        UserFolder("XDG_DATA_HOME", "/.local/share") + "/fonts"})
    if (Exists(path)) return {};
  if (!HoldsOnly("/usr/local/share/fonts", {})) return {};
  if (!HoldsOnly("/usr/share/fonts", {"truetype"})) return {};
  if (!HoldsOnly("/usr/share/fonts/truetype", {"dejavu", "liberation", "liberation2"})) return {};
  // Two releases side by side would be chosen between by version.
  const bool first = Exists("/usr/share/fonts/truetype/liberation");
  const bool second = Exists("/usr/share/fonts/truetype/liberation2");
  if (first == second) return {};
  return first ? "/usr/share/fonts/truetype/liberation/" : "/usr/share/fonts/truetype/liberation2/";
}

const std::string& LiberationFolder() {
  static const std::string folder = StockLiberationFolder();
  return folder;
}

}  // namespace

bool StockFontSetup() { return !LiberationFolder().empty(); }

std::optional<FontFile> KnownFontFile(const std::string& name, bool bold, bool italic) {
  const std::string folded = FoldFamilyName(name);
  const KnownFace* face = nullptr;
  for (const KnownFace& k : kKnownFaces)
    if (folded == k.folded) face = &k;
  if (!face || !StockFontSetup()) return std::nullopt;
  FontFile file;
  file.Path = LiberationFolder();
  file.Path.append(face->stem)
      .append(bold ? (italic ? "-BoldItalic" : "-Bold") : (italic ? "-Italic" : "-Regular"))
      .append(".ttf");
  if (!Exists(file.Path)) return std::nullopt;
  file.Bold = bold;
  file.Italic = italic;
  return file;
}

}  // namespace plat::raster
