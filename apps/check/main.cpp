// tolvane-check DISC_FOLDER [--links] [--json]
//
// Checks a disc folder the way the menu will see it and prints findings as
// FILE:LINE: error|warning: message lines (names relative to the folder),
// then a summary. --links first lists every link of every page with what a
// click would do; --json writes all of it as one JSON object instead.
// Exit status: 0 without errors, 1 with errors, 2 when the check cannot run
// (bad arguments, no such folder).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "apps/check/DiscChecker.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr, "tolvane-check: %s\nusage: tolvane-check DISC_FOLDER [--links] [--json]\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  TCheckOptions options;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--links") == 0) options.Links = true;
    else if (std::strcmp(argv[i], "--json") == 0) json = true;
    else if (argv[i][0] == '-' && argv[i][1] != '\0') return Usage("unknown option");
    else if (folder.empty()) folder = argv[i];
    else return Usage("more than one folder");
  }
  if (folder.empty()) return Usage("no disc folder");
  // Pictures are decoded for the screen format of a window system; the
  // headless one stands in for the desktop.
  plat::headless::HeadlessSystem::Install();
  TCheckReport report;
  try {
    report = CheckDisc(folder, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tolvane-check: %s\n", e.what());
    return 2;
  }
  const std::string out =
      json ? ReportJson(report, options.Links)
           : (options.Links ? LinksText(report) : std::string()) + FindingsText(report);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return report.Count(TSeverity::Error) > 0 ? 1 : 0;
}
