// Font files on Windows: the system's font list in the registry (the
// "Fonts" key names each face's file, "FontSubstitutes" the names Windows
// maps to other faces), and, for files that are in the Fonts folder without
// being registered (Wine's own fonts, fonts copied in by hand), the faces
// FreeType reads from the folder itself. The folder is only read when the
// registry does not answer, so a machine with its fonts in order never
// opens a font file it does not draw with.
#include <windows.h>
#include <shlobj.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Ascii.h"
#include "platform/raster/FontResolver.h"

namespace plat::raster {
namespace {

// Metric twins for faces a machine may lack: pages drawn with them keep
// their line breaks. The first installed one wins.
struct Twin {
  const char* name;
  const char* family;
};
constexpr Twin kTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Arial"},
    {"MS Sans Serif", "Microsoft Sans Serif"},
    {"MS Sans Serif", "Arial"},
    {"Microsoft Sans Serif", "Arial"},
    {"Tahoma", "Arial"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Times New Roman"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Courier New"},
};

constexpr const char* kFontsKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr const char* kSubstitutesKey =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";

bool EndsWithIgnoringCase(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && EqualsIgnoreAsciiCase(s.substr(s.size() - tail.size()), tail);
}

std::string FontsFolder() {
  char path[MAX_PATH] = {};
  if (SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_FONTS, nullptr, 0, path)) && path[0] != '\0')
    return std::string(path) + "\\";
  const UINT n = ::GetWindowsDirectoryA(path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(path, n) + "\\Fonts\\" : "C:\\Windows\\Fonts\\";
}

// Every value of a registry key under HKEY_LOCAL_MACHINE as name -> text.
std::vector<std::pair<std::string, std::string>> ReadValues(const char* keyName) {
  std::vector<std::pair<std::string, std::string>> values;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return values;
  for (DWORD i = 0;; ++i) {
    char name[512];
    BYTE data[1024];
    DWORD nameLength = sizeof name, dataLength = sizeof data - 1, type = 0;
    const LONG rc = ::RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &dataLength);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
    data[dataLength] = 0;
    values.emplace_back(std::string(name, nameLength), reinterpret_cast<const char*>(data));
  }
  ::RegCloseKey(key);
  return values;
}

// "Arial Bold Italic (TrueType)" -> family "Arial", bold, italic. A value
// may name several faces of one file ("Cambria & Cambria Math"): the first.
void ParseFaceName(std::string name, std::string& family, bool& bold, bool& italic) {
  if (size_t paren = name.find(" ("); paren != std::string::npos) name.resize(paren);
  if (size_t amp = name.find(" & "); amp != std::string::npos) name.resize(amp);
  // Bitmap fonts list their sizes: "MS Sans Serif 8,10,12,14,18,24".
  while (!name.empty() && (IsAsciiDigit(name.back()) || name.back() == ',')) name.pop_back();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  bold = italic = false;
  for (bool changed = true; changed;) {
    changed = false;
    for (const char* word : {" Bold", " Italic", " Oblique", " Regular"}) {
      if (EndsWithIgnoringCase(name, word)) {
        if (word[1] == 'B') bold = true;
        if (word[1] == 'I' || word[1] == 'O') italic = true;
        name.resize(name.size() - std::string(word).size());
        changed = true;
      }
    }
  }
  family = name;
}

}  // namespace

// The faces known so far, by folded family name and style.
struct FontResolver::SystemFonts {
  struct Face {
    std::string path;
    int index = 0;
    bool bold = false, italic = false;
  };
  std::string folder = FontsFolder();
  std::multimap<std::string, Face> faces;
  std::map<std::string, std::string> substitutes;  // folded name -> family
  bool folderScanned = false;

  void ReadRegistry() {
    for (const auto& [name, file] : ReadValues(kFontsKey)) {
      Face face;
      std::string family;
      ParseFaceName(name, family, face.bold, face.italic);
      if (family.empty() || file.empty()) continue;
      // A bare file name is in the Fonts folder.
      face.path = file.find_first_of("\\/:") == std::string::npos ? folder + file : file;
      faces.emplace(FoldFamilyName(family), face);
    }
    for (const auto& [name, family] : ReadValues(kSubstitutesKey)) {
      // "Times New Roman,0" names a character set too; the family is enough.
      std::string from = name.substr(0, name.find(','));
      std::string to = family.substr(0, family.find(','));
      if (!from.empty() && !to.empty()) substitutes.emplace(FoldFamilyName(from), to);
    }
  }

  // Every face of every font file in the Fonts folder, as FreeType reads
  // its family and style.
  void ScanFolder() {
    folderScanned = true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string name = found.cFileName;
        bool fontFile = false;
        for (const char* ext : {".ttf", ".ttc", ".otf", ".fon"})
          fontFile = fontFile || EndsWithIgnoringCase(name, ext);
        if (fontFile) AddFile(library, folder + name);
      } while (::FindNextFileA(search, &found));
      ::FindClose(search);
    }
    FT_Done_FreeType(library);
  }

  void AddFile(FT_Library library, const std::string& path) {
    FT_Long count = 1;
    for (FT_Long i = 0; i < count && i < 64; ++i) {
      FT_Face face = nullptr;
      if (FT_New_Face(library, path.c_str(), i, &face) != 0) return;
      count = face->num_faces;
      if (face->family_name != nullptr) {
        Face entry;
        entry.path = path;
        entry.index = static_cast<int>(i);
        entry.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        entry.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        const std::string key = FoldFamilyName(face->family_name);
        bool known = false;
        auto [from, to] = faces.equal_range(key);
        for (auto it = from; it != to; ++it)
          known = known || (it->second.bold == entry.bold && it->second.italic == entry.italic);
        if (!known) faces.emplace(key, entry);
      }
      FT_Done_Face(face);
    }
  }

  bool Has(const std::string& family) {
    const std::string key = FoldFamilyName(family);
    if (faces.count(key) == 0 && !folderScanned) ScanFolder();
    return faces.count(key) != 0;
  }
};

FontResolver::FontResolver() : system_(std::make_unique<SystemFonts>()) { system_->ReadRegistry(); }

FontResolver::~FontResolver() = default;

bool FontResolver::IsInstalledFamily(const std::string& family) const {
  return system_->Has(family);
}

std::string FontResolver::ChooseFamily(const std::string& name) {
  if (name.empty()) return kFallbackFamily;
  // The name, the system's substitute for it, then the twins: breadth
  // first, each name tried once.
  std::vector<std::string> candidates = {name};
  for (size_t i = 0; i < candidates.size() && i < 16; ++i) {
    const std::string key = FoldFamilyName(candidates[i]);
    if (IsInstalledFamily(candidates[i])) return candidates[i];
    auto add = [&](const std::string& family) {
      for (const std::string& known : candidates)
        if (FoldFamilyName(known) == FoldFamilyName(family)) return;
      candidates.push_back(family);
    };
    if (auto it = system_->substitutes.find(key); it != system_->substitutes.end()) add(it->second);
    for (const Twin& twin : kTwins)
      if (FoldFamilyName(twin.name) == key) add(twin.family);
  }
  return kFallbackFamily;
}

FontFile FontResolver::MatchFile(const std::string& family, bool bold, bool italic) {
  FontFile file;
  if (!IsInstalledFamily(family)) return file;
  // The face of the wanted style, else the nearest: the same slant before
  // the same weight, as a synthesised slant looks worse than a bold.
  int best = -1;
  auto [from, to] = system_->faces.equal_range(FoldFamilyName(family));
  for (auto it = from; it != to; ++it) {
    const SystemFonts::Face& face = it->second;
    const int score = (face.italic == italic ? 2 : 0) + (face.bold == bold ? 1 : 0);
    if (score > best) {
      best = score;
      file.Path = face.path;
      file.Index = face.index;
      file.Bold = face.bold;
      file.Italic = face.italic;
    }
  }
  return file;
}

const FontFile& FontResolver::Resolve(const std::string& name, bool bold, bool italic) {
  auto key = std::make_tuple(FoldFamilyName(name), bold, italic);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  FontFile file = MatchFile(ChooseFamily(name), bold, italic);
  if (file.Path.empty()) file = MatchFile(ChooseFamily(kFallbackFamily), bold, italic);
  // Last of all any face at all: text drawn in some font beats no text.
  if (file.Path.empty() && !system_->faces.empty()) {
    const SystemFonts::Face& face = system_->faces.begin()->second;
    file.Path = face.path;
    file.Index = face.index;
  }
  return cache_.emplace(std::move(key), std::move(file)).first->second;
}

}  // namespace plat::raster
