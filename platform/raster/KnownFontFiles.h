#pragma once
// The Windows core faces pages name most (Times New Roman, Courier New,
// Arial, the dialog faces) answered straight from the packaged Liberation
// files, without starting fontconfig: reading its configuration costs more
// than laying out and drawing a small page.
//
// Only on a stock font set-up, where these answers are the ones fontconfig
// itself gives (the tests compare both): the font folders hold the packaged
// DejaVu fonts and one release of the Liberation fonts and nothing else, and
// there is no local, per-user or environment fontconfig configuration.
// Anywhere else nothing is answered here and fontconfig is asked as before.

#include <optional>
#include <string>

#include "platform/raster/FontResolver.h"

namespace plat::raster {

// The file for a face name and style, when the name is one of the known
// faces, the set-up is stock and the file is there.
std::optional<FontFile> KnownFontFile(const std::string& name, bool bold, bool italic);

// Whether this machine's font set-up is the stock one (looked at once).
bool StockFontSetup();

}  // namespace plat::raster
