#pragma once
// The maker's web page, opened by the version label; set when building.
#ifndef TOLVANE_MAKER_URL
#define TOLVANE_MAKER_URL "https://tolvane.example.org/"
#endif
inline constexpr const char* kMakerAddress = TOLVANE_MAKER_URL;
