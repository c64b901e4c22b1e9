#pragma once
// What a check of a disc found: findings in the compiler style editors
// jump to (FILE:LINE: error|warning: message), the dry run of every link,
// and the counts of the summary. File names are relative to the disc
// folder with '/' between folders; text is UTF-8.

#include <cstdint>
#include <string>
#include <vector>

enum class TSeverity { Error, Warning };

struct TFinding {
  std::string File;
  // 0 for a finding about the file as a whole (a name on the disc).
  int Line = 0;
  TSeverity Severity = TSeverity::Error;
  std::string Message;
};

// One link of one page and what a click on it would do.
struct TLinkLine {
  std::string File;
  int Line = 0;
  std::string Text;
  // "page", "open", "system" or "clipboard".
  std::string Action;
  // page: the page file (relative) and its anchor; open: the file (relative
  // when on the disc, else as written) and the folder it starts in;
  // system: the address; clipboard: the text and the question asked.
  std::string Target;
  std::string Anchor;
  std::string Folder;
  std::string Question;
  // Why the link goes nowhere the author meant (empty when it does).
  std::string Problem;
};

struct TCheckReport {
  std::vector<TFinding> Findings;
  std::vector<TLinkLine> Links;
  int Pages = 0;
  int Pictures = 0;
  // Files read whole: each page and picture once.
  int64_t PageReads = 0;
  int64_t PictureReads = 0;

  int Count(TSeverity severity) const;
};

// FILE:LINE: error|warning: message lines, then the summary line.
std::string FindingsText(const TCheckReport& report);
// One line a link: FILE:LINE: ACTION ... ("link text").
std::string LinksText(const TCheckReport& report);
// The same as a JSON object; links only when withLinks.
std::string ReportJson(const TCheckReport& report, bool withLinks);
