#pragma once
// The disc checker: reads a disc folder the way the menu would, with the
// menu's own pieces (settings search and readers, start-page search, the
// builder, the link decision and file search, the picture loader), and
// reports what would go wrong on the disc.
//
// It starts where the menu starts (tolv.ini or tolv/tolv.ini, tolv.htm or
// tolv/tolv.htm) and follows every page link, once per page, in the order
// met. Each page and each picture file is read once.

#include <string>

#include "apps/check/CheckReport.h"

struct TCheckOptions {
  // List every link with what a click would do.
  bool Links = false;
  // The start page's name, as the menu is given it.
  std::string StartPage = "tolv.htm";
};

// Raises std::runtime_error when the folder cannot be read as a disc (it
// does not exist or is no folder): the check cannot run.
TCheckReport CheckDisc(const std::string& discFolder, const TCheckOptions& options = {});
