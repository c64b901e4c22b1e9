#pragma once
// What a click on a link does in the menu, decided from its address alone,
// and the search that finds the file a link names. The menu's click handler
// acts on the decision; the disc checker prints it. Both use these, so a
// dry run of a disc shows what the menu will do.

#include <string>

enum class TLinkActionKind {
  // Ask the user, then put Text on the clipboard.
  Clipboard,
  // Hand Text (a web or mail address) to the system.
  System,
  // Show the page Text (a name as written, without its anchor part) at
  // Anchor ("#name", or empty).
  Page,
  // A place on the shown page: left to the viewer's own link rule.
  PlaceOnPage,
  // Start Text with the system's "open" action (from the disc when the file
  // is there, else as the system knows the name).
  Open,
};

struct TLinkAction {
  TLinkActionKind Kind = TLinkActionKind::Open;
  std::string Text;
  std::string Anchor;
};

// The decision for a link address as the page wrote it: "clipboard:" (any
// letter case) first, then "http://" and "mailto:", then any address
// holding ".htm", then "#..." and last everything else.
TLinkAction DecideLinkAction(const std::string& address);

// The file a link names: beside the page that holds it (besidePage is the
// name expanded against that page), else in the program folder, else in
// its tolv sub-folder; each by FindLinkedFile (letter case, separators and
// UTF-8 names from codePage). Empty when none exists.
std::string FindMenuLinkTarget(const std::string& name, const std::string& besidePage,
                               const std::string& programFolder, int codePage);

// The start page by the menu's search in the program folder, then in its
// tolv sub-folder (plat::FileExists). Empty when neither holds it.
std::string FindStartPageIn(const std::string& programFolder, const std::string& name);

// The settings file the menu reads: tolv/tolv.ini, else tolv.ini (the one
// in the sub-folder wins, and the other is then not read). Empty for none.
std::string FindSettingsFile(const std::string& programFolder);
