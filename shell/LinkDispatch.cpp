/*
 * Turns a link address into one action by text tests alone, and finds files by trying folders in
 * order and keeping the first hit. No page is shown and no program started here. A failed search
 * gives an empty string, which callers must test for.
 */
#include "shell/LinkDispatch.h"

#include "platform/core/Ascii.h"
#include "platform/core/Files.h"
#include "viewer/LinkedFiles.h"

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string SubFolder(const std::string& programFolder) {
  // No separator is added after programFolder, so it must already end with one.
  return programFolder + "tolv" + plat::PathDelim;
}

}  // namespace

TLinkAction DecideLinkAction(const std::string& address) {
  const std::string lower = plat::ToLowerAscii(address);
  // Tests use the lower-case copy but the text is cut from the address itself, so "CLIPBOARD:AbC"
  // yields "AbC".
  if (StartsWith(lower, "clipboard:")) return {TLinkActionKind::Clipboard, address.substr(10), {}};
  if (StartsWith(lower, "http://") || StartsWith(lower, "mailto:"))
    return {TLinkActionKind::System, address, {}};
  // "a.htm#top" gives the page "a.htm" and the anchor "#top", its '#' kept because the caller
  // appends it to the file name; "#a.htm" has no name left and stays on the page.
  if (lower.find(".htm") != std::string::npos) {
    const size_t hash = address.find('#');
    std::string name = address.substr(0, hash);
    std::string anchor = hash == std::string::npos ? std::string() : address.substr(hash);
    if (name.empty()) return {TLinkActionKind::PlaceOnPage, {}, anchor};
    return {TLinkActionKind::Page, name, anchor};
  }
  if (!address.empty() && address[0] == '#') return {TLinkActionKind::PlaceOnPage, {}, address};
  return {TLinkActionKind::Open, address, {}};
}

std::string FindMenuLinkTarget(const std::string& name, const std::string& besidePage,
                               const std::string& programFolder, int codePage) {
  std::string found = FindLinkedFile(besidePage, codePage);
  if (found.empty()) found = FindLinkedFile(programFolder + name, codePage);
  if (found.empty()) found = FindLinkedFile(SubFolder(programFolder) + name, codePage);
  return found;
}

std::string FindStartPageIn(const std::string& programFolder, const std::string& name) {
  if (plat::FileExists(programFolder + name)) return programFolder + name;
  if (plat::FileExists(SubFolder(programFolder) + name)) return SubFolder(programFolder) + name;
  return {};
}

std::string FindSettingsFile(const std::string& programFolder) {
  std::string settings = plat::ResolveExistingFile(SubFolder(programFolder) + "tolv.ini");
  if (settings.empty()) settings = plat::ResolveExistingFile(programFolder + "tolv.ini");
  return settings;
}
