#pragma once
// Finding the file a link or picture names. Pages are 8-bit text in their
// code page, while file systems mounted on Linux name files in UTF-8: a
// link to "Grüße.txt" written in a Windows-1252 page holds the byte FC where
// the disc's name holds the two bytes C3 BC.

#include <string>

// The existing file under name: as written first, else (when the name has
// bytes above 127) converted from codePage to UTF-8. Empty when neither
// exists. Letter case and separators are found as plat::ResolveExistingFile
// finds them.
std::string FindLinkedFile(const std::string& name, int codePage);
