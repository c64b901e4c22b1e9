#pragma once
// Link names: turning the addresses pages give their links, images and BASE
// into the full file names the viewer opens.
//
// Pages are written for Windows discs: web style (forward slashes,
// percent-escapes, "file://" prefixes, "D|" for a drive) or as local names
// with back slashes. TPathStyle::Windows gives the results the menu has
// always given on Windows (back slashes, a leading back slash meaning the
// current drive). TPathStyle::Posix gives the same names with '/' as the
// separator: '\' and '/' both separate, a drive letter is kept as written
// (such a name simply names no file here), and a name beginning with a
// separator is absolute. Letter case is left alone; opening the file finds
// it whatever its case (plat::ResolveExistingFile).
//
// Nothing here touches the file system: a name is expanded whether or not
// its file exists, and the caller finds out when it opens it.

#include <string>

enum class TPathStyle {
  Native,  // Windows on Windows, Posix elsewhere
  Windows,
  Posix,
};

// What a link name is expanded against: the viewer's state.
struct TLinkContext {
  // Folder put in front of names that begin with a separator; kept without
  // surrounding control characters and without a trailing separator.
  std::string ServerRoot;
  // The page's BASE address, empty when it has none. "DosPath" (in any
  // letter case) leaves relative names relative to the current directory.
  std::string PageBase;
  // Full name of the shown page; empty for a text shown without a name.
  std::string DocumentFileName;
  // Folder that relative names fall back to, with a trailing separator;
  // empty stands for the process's current directory.
  std::string CurrentDirectory;
};

// Replaces %xx escapes with their bytes, from the left, each search starting
// again at the front (so a decoded '%' may begin another escape). Stops at
// the first '%' that is the very first character, has fewer than two
// characters after it or is not followed by two hexadecimal digits; the
// rest stays as written.
void DecodePercentEscapes(std::string& s);

// Decodes a web-style path and, when it has a forward slash, drops its
// "file:///" or "file://" prefix and turns '|' into ':' and the slashes
// into the style's separator. Posix turns every '\' into '/' as well, and
// keeps the root of an address that starts with "file:///" and no drive
// letter ("file:///media/cdrom/a.htm" is "/media/cdrom/a.htm").
std::string WebPathToLocal(const std::string& name, TPathStyle style = TPathStyle::Native);

// WebPathToLocal, then `root` in front of a name that begins with a
// separator (not in front of a Posix path from a "file:///" address).
std::string MapServerPath(const std::string& name, const std::string& root,
                          TPathStyle style = TPathStyle::Native);

// A link address as a full file name: names beginning with a separator are
// put under ServerRoot and made full; names with a drive letter stay as
// they are; other names are taken relative to the BASE address when the
// page has one (joined as written, so a BASE naming a folder must end in a
// separator), else to the page's own folder, else to the current directory.
std::string ExpandLinkName(const std::string& name, const TLinkContext& context,
                           TPathStyle style = TPathStyle::Native);

// A name made full in the given style against `currentDir` (which ends with
// a separator), "." and ".." resolved textually. Windows: a leading back
// slash means the root of the current drive, "\\server\share" is kept as
// the root of a network name.
std::string ExpandFullPath(const std::string& name, const std::string& currentDir,
                           TPathStyle style);
