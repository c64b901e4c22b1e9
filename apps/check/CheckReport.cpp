/*
 * Turns a finished TCheckReport into text for stdout, either as plain lines or as one JSON object.
 * The functions only read the report and return a new string, so they can run in any order. The
 * text forms share Location for the prefix of a line, while the JSON form passes its free text
 * through JsonString. Error and warning totals are not stored but recounted from the findings by
 * Count at each call.
 */
#include "apps/check/CheckReport.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Location(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) + ":" : file + ":";
}

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

int TCheckReport::Count(TSeverity severity) const {
  return static_cast<int>(std::count_if(Findings.begin(), Findings.end(),
                                        [&](const TFinding& f) { return f.Severity == severity; }));
}

std::string FindingsText(const TCheckReport& report) {
  std::string out;
  for (const TFinding& f : report.Findings)
    out += Location(f.File, f.Line) + (f.Severity == TSeverity::Error ? " error: " : " warning: ") +
           f.Message + "\n";
  const int errors = report.Count(TSeverity::Error);
  const int warnings = report.Count(TSeverity::Warning);
  out += std::to_string(report.Pages) + (report.Pages == 1 ? " page, " : " pages, ") +
         std::to_string(report.Pictures) + (report.Pictures == 1 ? " picture" : " pictures") +
         " checked: " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
         std::to_string(warnings) + (warnings == 1 ? " warning\n" : " warnings\n");
  return out;
}

std::string LinksText(const TCheckReport& report) {
  std::string out;
  for (const TLinkLine& link : report.Links) {
    std::string what;
    // Action is matched as a string, and a value other than the three tested is printed as a
    // clipboard link, so a new action needs its own branch here.
    if (link.Action == "page") what = "page " + link.Target + link.Anchor;
    else if (link.Action == "open")
      what = "open " + link.Target + (link.Folder.empty() ? "" : " in " + link.Folder);
    else if (link.Action == "system") what = "system " + link.Target;
    else what = "clipboard \"" + link.Target + "\" after \"" + link.Question + "\"";
    if (!link.Problem.empty()) what += " (" + link.Problem + ")";
    out += Location(link.File, link.Line) + " " + what + " (\"" + link.Text + "\")\n";
  }
  return out;
}

std::string ReportJson(const TCheckReport& report, bool withLinks) {
  std::string out = "{\n  \"findings\": [";
  for (size_t i = 0; i < report.Findings.size(); ++i) {
    const TFinding& f = report.Findings[i];
    // The comma goes before each entry but the first, so none trails after the last, which JSON
    // forbids.
    out += i ? ",\n    " : "\n    ";
    out += "{\"file\": " + JsonString(f.File) + ", \"line\": " + std::to_string(f.Line) +
           ", \"severity\": " + (f.Severity == TSeverity::Error ? "\"error\"" : "\"warning\"") +
           ", \"message\": " + JsonString(f.Message) + "}";
  }
  // An empty list closes on the same line as "[]".
  out += report.Findings.empty() ? "]" : "\n  ]";
  // Without withLinks the "links" key is absent, not an empty list, so a reader can tell "not
  // asked for" from "no links".
  if (withLinks) {
    out += ",\n  \"links\": [";
    for (size_t i = 0; i < report.Links.size(); ++i) {
      const TLinkLine& l = report.Links[i];
      out += i ? ",\n    " : "\n    ";
      out += "{\"file\": " + JsonString(l.File) + ", \"line\": " + std::to_string(l.Line) +
             ", \"text\": " + JsonString(l.Text) + ", \"action\": " + JsonString(l.Action) +
             ", \"target\": " + JsonString(l.Target) + ", \"anchor\": " + JsonString(l.Anchor) +
             ", \"folder\": " + JsonString(l.Folder) + ", \"question\": " + JsonString(l.Question) +
             ", \"problem\": " + JsonString(l.Problem) + "}";
    }
    out += report.Links.empty() ? "]" : "\n  ]";
  }
  out += ",\n  \"summary\": {\"pages\": " + std::to_string(report.Pages) +
         ", \"pictures\": " + std::to_string(report.Pictures) +
         ", \"errors\": " + std::to_string(report.Count(TSeverity::Error)) +
         ", \"warnings\": " + std::to_string(report.Count(TSeverity::Warning)) + "}\n}\n";
  return out;
}
