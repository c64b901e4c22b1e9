#pragma once
// Upper halves (bytes 128 to 255) of the Windows code pages the engine knows.
// The lower half of each is ASCII.

namespace plat::detail {
extern const char16_t kHigh1250[128];
extern const char16_t kHigh1251[128];
extern const char16_t kHigh1252[128];
extern const char16_t kHigh1253[128];
extern const char16_t kHigh1254[128];
extern const char16_t kHigh1257[128];
}  // namespace plat::detail
