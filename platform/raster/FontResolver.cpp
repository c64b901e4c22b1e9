/*
 * Turns a face name and style into a font file. Resolve looks in its cache first, then asks
 * KnownFontFile, and only then fontconfig, in two steps: ChooseFamily settles on an installed
 * family and MatchFile finds that family's file for the style. Both steps get their configuration
 * from SystemFonts::Config, which loads it at the first call, adds the alias rules and gathers the
 * installed names that the choice is checked against.
 */
#include "platform/raster/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <optional>
#include <set>

#include "platform/raster/KnownFontFiles.h"

namespace plat::raster {
namespace {

// Faces that fontconfig has no strong alias for but that Windows maps to one
// of its core fonts: dialog faces, and the font substitutes every Windows
// installation carries. Prepended as the first choice, so the menu looks the
// same whether or not a machine has a font of that name.
struct Alias {
  const char* name;
  const char* family;
};
constexpr Alias kAliases[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},        {"Helvetica", "Liberation Sans"},
    {"Times", "Liberation Serif"},        {"Courier", "Liberation Mono"},
};

// One rule for each alias. A pattern that names Tahoma gets Liberation Sans put in ahead of it,
// and binding "same" passes on the strong binding ChooseFamily's own entry has, so its loop meets
// Liberation Sans before Tahoma. Names go into the XML unescaped, so the table must hold no markup
// characters.
std::string AliasRules() {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  for (const Alias& a : kAliases) {
    xml +=
        "<match target=\"pattern\"><test name=\"family\" qual=\"any\" compare=\"eq\" "
        "ignore-blanks=\"true\"><string>";
    xml += a.name;
    xml += "</string></test><edit name=\"family\" mode=\"prepend\" binding=\"same\"><string>";
    xml += a.family;
    xml += "</string></edit></match>\n";
  }
  return xml + "</fontconfig>\n";
}

}  // namespace

struct FontResolver::SystemFonts {
  bool started = false;
  FcConfig* config = nullptr;
  std::set<std::string> installed;  // folded family names

  ~SystemFonts() {
    if (config) FcConfigDestroy(config);
  }
  // Reads fontconfig's configuration and font list, the first time a name
  // needs them.
  FcConfig* Config();
};

FcConfig* FontResolver::SystemFonts::Config() {
  if (started) return config;
  // Set before the load, so a failed one is remembered as null and not tried again for each name.
  started = true;
  config = FcInitLoadConfigAndFonts();
  if (!config) return nullptr;
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(AliasRules().c_str()),
                                 FcTrue);

  // An empty pattern matches every font; the object set limits the answer to family names.
  FcPattern* all = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* set = FcFontList(config, all, objects)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      // A font can carry several family names, for instance in different languages, so k runs
      // until there are no more.
      for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch;
           ++k)
        installed.insert(FoldFamilyName(reinterpret_cast<const char*>(family)));
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  return config;
}

FontResolver::FontResolver() : system_(std::make_unique<SystemFonts>()) {}

FontResolver::FontResolver(ThroughFontconfig) : FontResolver() { knownFilesFirst_ = false; }

FontResolver::~FontResolver() = default;

// The set is empty until Config has run, so ChooseFamily calls that first.
bool FontResolver::IsInstalledFamily(const std::string& family) const {
  return system_->installed.count(FoldFamilyName(family)) != 0;
}

std::string FontResolver::ChooseFamily(const std::string& name) {
  FcConfig* config = system_->Config();
  if (!config || name.empty()) return kFallbackFamily;
  std::string chosen = kFallbackFamily;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Extends the one-name list with the configuration's aliases and defaults, in order of
  // preference; the loop below takes the first strong entry that is installed.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch;
       ++i) {
    // The weak entries are fontconfig's generic defaults, which differ from
    // machine to machine.
    if (binding == FcValueBindingWeak) break;
    if (value.type != FcTypeString) continue;
    // The value points into the pattern, so the name is copied before the pattern is destroyed.
    std::string family = reinterpret_cast<const char*>(value.u.s);
    if (IsInstalledFamily(family)) {
      chosen = family;
      break;
    }
  }
  FcPatternDestroy(pattern);
  return chosen;
}

FontFile FontResolver::MatchFile(const std::string& family, bool bold, bool italic) {
  FcConfig* config = system_->Config();
  FontFile file;
  if (!config) return file;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions done first: the configuration's rules, then the
  // defaults for whatever is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file.Path = reinterpret_cast<const char*>(path);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.Index = index;
      // Bold and Italic describe the file found, not the request: when bold is asked of a family
      // with only a regular file, Bold stays false. Oblique counts as italic.
      if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
        file.Bold = weight >= FC_WEIGHT_DEMIBOLD;
      if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch)
        file.Italic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

const FontFile& FontResolver::Resolve(const std::string& name, bool bold, bool italic) {
  // The folded name is the key, so "MS Sans Serif" and "mssansserif" share an entry.
  auto key = std::make_tuple(FoldFamilyName(name), bold, italic);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  std::optional<FontFile> known;
  if (knownFilesFirst_) known = KnownFontFile(name, bold, italic);
  FontFile file = known ? std::move(*known) : MatchFile(ChooseFamily(name), bold, italic);
  // When even the fallback has no file, the empty path is cached like any other answer.
  if (file.Path.empty()) file = MatchFile(kFallbackFamily, bold, italic);
  // Map nodes do not move and no entry is erased, so the returned reference stays good as long as
  // the resolver.
  return cache_.emplace(std::move(key), std::move(file)).first->second;
}

}  // namespace plat::raster
