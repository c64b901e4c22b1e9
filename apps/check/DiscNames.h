#pragma once
// Names a disc image would refuse or change. Discs are burnt as ISO 9660
// with Joliet names: Joliet allows names of at most 64 characters (UTF-16
// units) and none of * / : ; ? \ or control characters, and plain ISO 9660
// readers take at most eight levels of folders, the root being the first.

#include <string>
#include <vector>

#include "apps/check/CheckReport.h"

inline constexpr size_t kMaxJolietName = 64;
inline constexpr int kMaxIsoLevels = 8;

// The problem of one name (UTF-8), or empty when Joliet keeps it as it is.
std::string JolietNameProblem(const std::string& name);

// Warnings for every file and folder below root (which ends with '/');
// symbolic links to folders are not followed.
void CheckDiscNames(const std::string& root, std::vector<TFinding>& findings);
