/*
 * Walks a disc from its start page, breadth first, and gathers findings in one report. CheckDisc
 * prepares the root name and hands it to a TChecker, whose Run reads the settings, then takes
 * pages from a queue that CheckLink refills with each page not met before. References go through
 * FindTarget, which answers with the disc's own spelling, and that full name is the key of the
 * page, picture and program tables. Anchors are checked only once the queue is empty, since a link
 * may point to a page read later.
 */
#include "apps/check/DiscChecker.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "apps/check/DiscNames.h"
#include "document/SectionList.h"
#include "images/ImageCache.h"
#include "images/ImageLoaders.h"
#include "parser/PageParser.h"
#include "platform/core/Ascii.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/IniFile.h"
#include "platform/core/SystemOpen.h"
#include "shell/LinkDispatch.h"
#include "shell/SettingsValues.h"
#include "viewer/LinkNames.h"
#include "viewer/LinkedFiles.h"
#include "viewer/PageEncoding.h"

namespace {

// A picture is "much larger than shown" from this many times the pixels.
constexpr long long kOversizeFactor = 4;

// Stays in force when the disc has no settings file, and is the fallback when the file has no
// Clipboard entry.
const std::string kDefaultQuestion = "Put this string into clipboard?";

bool IsWindowsProgramName(const std::string& file) {
  // Only the last part of the path counts, and it must be longer than the extension: a file named
  // just ".exe" does not pass.
  const std::string lower = plat::ToLowerAscii(plat::ExtractFileName(file));
  for (const char* extension : {".exe", ".com", ".bat", ".cmd"})
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, extension) == 0) return true;
  return false;
}

// An ELF file or a script: what this system's "open" starts as a program.
bool LooksLikeLinuxProgram(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char head[4] = {};
  in.read(head, 4);
  // The view covers only the bytes really read, so a short file is not compared by its zero
  // padding and one that cannot be opened gives false.
  const std::string_view start(head, static_cast<size_t>(in.gcount()));
  // The literal is in two pieces because E is a hex digit and would otherwise be read as part of
  // the \x escape.
  return start == "\x7F" "ELF" || start.substr(0, 2) == "#!";
}

// Windows file systems keep no execute permission (a disc image gets its
// bits from the tool that writes it), so the check only runs where there is
// one to read.
bool Executable(const std::string& file) {
#ifdef _WIN32
  (void)file;
  // Answering true keeps CheckProgram from warning about a permission that cannot be read here.
  return true;
#else
  // Only the owner's execute bit is tested; a file that stat cannot read counts as not executable.
  struct stat info {};
  return stat(file.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
#endif
}

// Every file on the disc by its full name in lower case: a name none of
// whose spellings is here names no file, and the menu's search, whose
// letter-case fallback lists folders, need not run for it. Pages copied
// from elsewhere can name thousands of files a disc does not have.
class TDiscIndex {
 public:
  // The iterator builds its paths from root as passed, so the stored names begin with the same
  // text as root_ and can be compared with expanded names directly. An error ends the walk and
  // leaves the index with what it had so far.
  explicit TDiscIndex(const std::string& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error))
      if (it->is_regular_file(error)) {
        const std::string name = it->path().string();
        exact_.insert(name);
        // emplace leaves an existing entry alone, so with both "A.htm" and "a.htm" on the disc
        // this map keeps the first met, while exact_ holds both.
        files_.emplace(plat::ToLowerAscii(name), name);
      }
  }

  // The name as the disc spells it. Where the file system ignores letter
  // case (Windows), a search answers with the name as it was asked for; the
  // disc's own spelling is what the reports and the letter-case warning
  // need, and what tells one page from another.
  std::string OnDisc(const std::string& found) const {
    // The exact spelling goes first so that two files differing only in letter case stay two
    // files; the lower-case map alone would merge them.
    if (exact_.count(found)) return found;
    const auto it = files_.find(plat::ToLowerAscii(found));
    return it != files_.end() ? it->second : found;
  }

  // False when no file of the disc can answer to the name (written in the
  // code page, or as its UTF-8 form), whatever its letter case.
  bool MayHold(const std::string& name, const std::string& root, int codePage) const {
    // A true answer is only permission to search, not proof of a match: FindTarget still asks the
    // menu's own search, which may find nothing.
    if (files_.count(plat::ToLowerAscii(plat::ExpandFileName(name, root)))) return true;
    return files_.count(plat::ToLowerAscii(plat::ExpandFileName(plat::ToUtf8(name, codePage), root))) != 0;
  }

 private:
  std::set<std::string> exact_;
  // Lower-case full name -> the first spelling met on disc.
  std::map<std::string, std::string> files_;
};

// One object serves one check: Run moves the report out at its end, and the queue and tables are
// not reset.
class TChecker {
 public:
  TChecker(std::string root, const TCheckOptions& options)
      : root_(std::move(root)), options_(options), index_(root_) {}

  TCheckReport Run();

 private:
  // Text lives only while CheckPage works on the page; File and Anchors stay for the anchor checks
  // at the end of Run. In Anchors the presence of a key is what counts, not its value.
  struct TPage {
    std::string File;  // as on disc, full
    std::string Text;
    std::map<std::string, bool> Anchors;  // upper-case names
  };
  // A link to an anchor, put aside until every reachable page has been read. From, Line and
  // Written are kept so that the finding can still name the link then.
  struct TAnchorCheck {
    std::string Page;  // full name of the page that must define it
    std::string Anchor;
    std::string From;
    int Line;
    std::string Written;
  };

  std::string Relative(const std::string& full) const;
  // The braces fill TFinding by position, so the order of its fields must not change without this
  // line. The callers pass file names already made relative to the disc.
  void Add(const std::string& file, int line, TSeverity severity, std::string message) {
    report_.Findings.push_back({file, line, severity, std::move(message)});
  }
  void CheckSettings();
  void CheckPage(const std::string& file);
  // The file a reference names, by the menu's search; warns about names
  // found only through the letter-case or '\' fallback and reports names
  // that leave the disc. Empty when it names no file on the disc.
  std::string FindTarget(const TPageReference& reference, const std::string& name,
                         const std::string& besidePage, const std::string& from, bool pictureRule,
                         const std::string& what, bool& leaves);
  void CheckLink(const TPageReference& reference, const std::string& from,
                 const TLinkContext& context, const TPage& page);
  void CheckPicture(const TPageReference& reference, const std::string& from,
                    const TLinkContext& context, int pageCodePage);
  void CheckProgram(const std::string& file, const std::string& from, int line);
  void CheckCharset(const TPageReference& reference, const std::string& from);
  std::string Utf8(const std::string& bytes, int codePage) const { return plat::ToUtf8(bytes, codePage); }

  // Must stay declared before index_, which is built from it: members are initialised in the order
  // of declaration. It ends with a separator, which the prefix tests and the joined names rely on.
  std::string root_;
  TCheckOptions options_;
  TDiscIndex index_;
  TCheckReport report_;
  std::string question_ = kDefaultQuestion;
  std::deque<std::string> queue_;
  // Names are never taken out again, even after the page was read; that is what ends the walk when
  // pages link to each other in a circle.
  std::set<std::string> queued_;
  // Holds only pages that could be read; a missing entry tells the anchor checks to skip the page.
  std::map<std::string, TPage> pages_;
  std::vector<TAnchorCheck> anchorChecks_;
  // Pictures read: full name -> width and height (0 x 0 when broken).
  std::map<std::string, std::pair<int, int>> pictures_;
  // Keeps a program linked from many places from being examined and reported more than once.
  std::set<std::string> programsChecked_;
  // Loads pictures as pages do, through the shared cache.
  TSectionList pictureLoader_{nullptr};
};

// With root "/disc/", "/disc/sub/a.htm" becomes "sub/a.htm" and the root itself becomes empty. A
// name that does not begin with the root is kept in full.
std::string TChecker::Relative(const std::string& full) const {
  std::string shown = full.compare(0, root_.size(), root_) == 0 ? full.substr(root_.size()) : full;
  // Reports name files the way pages do, with '/' between folders, on
  // every system.
  if constexpr (plat::PathDelim != '/') std::replace(shown.begin(), shown.end(), plat::PathDelim, '/');
  return shown;
}

// The order matters: the settings supply the clipboard question that CheckLink lists, the queue
// must run dry before anchors are looked up, and sorting waits until the name warnings have been
// added.
TCheckReport TChecker::Run() {
  // The difference of two readings counts just this run, whatever pictures were read before it.
  const uint64_t picturesBefore = PictureFileReads();
  CheckSettings();
  std::string start = FindStartPageIn(root_, options_.StartPage);
  if (start.empty()) {
    // The queue then stays empty, but the names on the disc are still checked and the report is
    // still returned.
    Add(options_.StartPage, 0, TSeverity::Error,
        "no start page: neither " + options_.StartPage + " nor tolv/" + options_.StartPage +
            " is on the disc, and the menu shows \"Error: File not found.\"");
  } else {
    // The disc's spelling is needed for the comparison below: a file "TOLV.HTM" found for
    // "tolv.htm" differs from both expected names and gets the warning.
    start = index_.OnDisc(plat::ResolveExistingFile(start));
    const std::string exact = plat::ExpandFileName(root_ + options_.StartPage);
    const std::string inSub = plat::ExpandFileName(root_ + "tolv/" + options_.StartPage);
    if (start != exact && start != inSub)
      Add(Relative(start), 0, TSeverity::Warning,
          "the start page is found only by ignoring letter case; name it " + options_.StartPage);
    queue_.push_back(start);
    queued_.insert(start);
  }
  while (!queue_.empty()) {
    // A copy, since pop_front destroys the element and CheckPage may push new ones.
    std::string file = queue_.front();
    queue_.pop_front();
    CheckPage(file);
  }
  for (const TAnchorCheck& check : anchorChecks_) {
    auto page = pages_.find(check.Page);
    if (page == pages_.end()) continue;  // the page could not be read: reported there
    // The first character is the mark before the name, so "#top" looks up "top", and an anchor of
    // that mark alone asks for nothing. substr(1) throws on an empty string, so an entry must hold
    // at least one character.
    std::string name = check.Anchor.substr(1);
    if (name.empty()) continue;
    if (!page->second.Anchors.count(plat::ToUpperAscii(name)))
      Add(check.From, check.Line, TSeverity::Error,
          "link \"" + check.Written + "\": no anchor \"" + name + "\" in " + Relative(check.Page));
  }
  CheckDiscNames(root_, report_.Findings);
  std::stable_sort(report_.Findings.begin(), report_.Findings.end(),
                   [](const TFinding& a, const TFinding& b) {
                     return a.File != b.File ? a.File < b.File : a.Line < b.Line;
                   });
  // Unreadable pages are not in this count, as CheckPage returns before storing them; broken
  // pictures are in the next one, stored as 0 x 0.
  report_.Pages = static_cast<int>(pages_.size());
  report_.Pictures = static_cast<int>(pictures_.size());
  report_.PictureReads = static_cast<int64_t>(PictureFileReads() - picturesBefore);
  // A member is not moved by a plain return, so without std::move the whole report would be
  // copied.
  return std::move(report_);
}

void TChecker::CheckSettings() {
  const std::string file = FindSettingsFile(root_);
  if (file.empty()) return;
  const plat::TIniFile ini(file);
  // Read before any page, because CheckLink copies question_ into each clipboard link it lists.
  question_ = ini.ReadString("Lang", "Clipboard", kDefaultQuestion);
  for (const TSettingProblem& problem : FindSettingProblems(ini))
    Add(Relative(file), problem.Line, TSeverity::Error,
        "setting [" + problem.Section + "] " + problem.Key + "=" + plat::ToUtf8(problem.Value) +
            " " + problem.Message);
}

void TChecker::CheckCharset(const TPageReference& reference, const std::string& from) {
  const std::string lower = plat::ToLowerAscii(reference.Name);
  const size_t at = lower.find("charset=");
  if (at == std::string::npos) return;
  // The 8 is the length of "charset=". From "text/html; charset=koi8-r; x" this leaves "koi8-r;
  // x", and the cut at the first blank, semicolon or quote gives "koi8-r". Without such a
  // character find_first_of returns npos and the rest is kept whole.
  std::string name = lower.substr(at + 8);
  name = name.substr(0, name.find_first_of(" ;\"'"));
  if (name.empty() || name == "utf-8" || name == "utf8") return;
  constexpr uint8_t kUnknown = 255;
  // The marker goes in as the fallback, so getting it back is taken to mean that the name was not
  // recognised.
  if (CharsetFromContent(reference.Name, kUnknown) == kUnknown)
    Add(from, reference.Line, TSeverity::Warning,
        "the menu does not know the character set \"" + Utf8(name, 1252) +
            "\"; the page shows in the menu's own code page");
}

// Reads and parses one page, stores its anchors, then checks its references in the order
// collected. New pages are only queued here, not read, so the depth of links does not deepen the
// call stack.
void TChecker::CheckPage(const std::string& file) {
  const std::string from = Relative(file);
  TPage page;
  page.File = file;
  try {
    page.Text = plat::ReadFileBytes(file);
    ++report_.PageReads;
  } catch (const plat::EFOpenError&) {
    Add(from, 0, TSeverity::Error, "the page cannot be read");
    // Nothing is stored for the page, so anchors wanted in it add no further errors.
    return;
  }
  // Has to come before the parse, since its result decides the font character set the document is
  // given.
  const TPageEncoding encoding = ConvertUtf8Page(page.Text);
  if (encoding.DeclaredUtf8 && !encoding.Converted)
    Add(from, 1, TSeverity::Warning,
        "the page declares UTF-8 but is not valid UTF-8; it shows in the menu's own code page");
  if (encoding.LostCount > 0)
    Add(from, 1, TSeverity::Warning,
        "no single code page holds every character of this UTF-8 page; " +
            std::to_string(encoding.LostCount) + " characters show as '?', the first: " +
            encoding.FirstLost);

  TSectionList document(nullptr);
  document.FontCharset = encoding.Converted ? encoding.Charset : uint8_t{plat::Charset::Default};
  TPageParser parser;
  TPageReferences references;
  // Must be set before ParseHtml, which fills the list that the loop below walks.
  parser.References = &references;
  std::map<std::string, TSectionBase*> anchors;
  parser.ParseHtml(page.Text, document, nullptr, {}, {}, {}, &anchors);
  // Only the names are copied: the sections pointed to belong to this parse, and the document ends
  // with this call.
  for (const auto& entry : anchors) page.Anchors[entry.first] = true;

  TLinkContext context;
  // Valid only after the parse, as the base address comes from the parser.
  context.PageBase = parser.BaseAddress;
  context.DocumentFileName = file;
  context.CurrentDirectory = root_;
  // Used for picture names alone; links carry a code page of their own in each reference.
  const int pageCodePage = plat::CodePageOfCharset(document.FontCharset);
  // From here page is empty and stored is the one to use. The reference stays good because a
  // std::map does not move its elements when others are added.
  auto& stored = pages_[file] = std::move(page);
  for (const TPageReference& reference : references) {
    switch (reference.Kind) {
      case TReferenceKind::Link:
      case TReferenceKind::MapArea: CheckLink(reference, from, context, stored); break;
      case TReferenceKind::Picture:
      case TReferenceKind::Background: CheckPicture(reference, from, context, pageCodePage); break;
      case TReferenceKind::Charset: CheckCharset(reference, from); break;
    }
  }
  // Only the facts are kept; the text was needed for the build alone.
  stored.Text.clear();
  // clear alone may keep the memory, and every page stays in pages_ until the end of the run.
  stored.Text.shrink_to_fit();
}

std::string TChecker::FindTarget(const TPageReference& reference, const std::string& name,
                                 const std::string& besidePage, const std::string& from,
                                 bool pictureRule, const std::string& what, bool& leaves) {
  // Set on every call, so the caller can tell the two empty answers apart: true means the error is
  // already reported here, false leaves it to the caller to report a missing file.
  leaves = false;
  const std::string shown = Utf8(reference.Name, reference.CodePage);
  const std::string beside = plat::ExpandFileName(besidePage, root_);
  // The prefix test works because root_ ends with a separator: "/disc2/a.htm" does not begin with
  // "/disc/", though it does begin with "/disc".
  if (beside.compare(0, root_.size(), root_) != 0) {
    leaves = true;
    Add(from, reference.Line, TSeverity::Error, what + " \"" + shown + "\" leaves the disc");
    return {};
  }
  std::string found;
  // The names the menu tries, in its order.
  const std::vector<std::string> searched =
      pictureRule ? std::vector<std::string>{besidePage}
                  : std::vector<std::string>{besidePage, root_ + name, root_ + "tolv/" + name};
  // One candidate that may exist is enough to go on to the search; if none can, the costly search
  // is skipped and the name counts as not found.
  if (std::none_of(searched.begin(), searched.end(), [&](const std::string& candidate) {
        return index_.MayHold(candidate, root_, reference.CodePage);
      }))
    return {};
  if (pictureRule) {
    // The viewer's picture rule: beside the page only.
    found = plat::ResolveExistingFile(besidePage);
    if (found.empty()) found = FindLinkedFile(besidePage, reference.CodePage);
  } else {
    found = FindMenuLinkTarget(name, besidePage, root_, reference.CodePage);
  }
  if (found.empty()) return {};
  // From here the name is in the disc's spelling, which the comparison below and the callers'
  // tables need; otherwise one file could be stored under two names.
  found = index_.OnDisc(found);
  if (reference.Name.find('\\') != std::string::npos)
    Add(from, reference.Line, TSeverity::Warning,
        what + " \"" + shown + "\" is written with '\\'; write '/' so that every tool finds it");
  // ExpandFileName reads a back slash as '/', so a difference left is one of
  // letter case.
  const bool exactMatch = std::any_of(searched.begin(), searched.end(), [&](const std::string& name) {
    // Both forms are tried because the name on the page may be in a code page while the disc has
    // it in UTF-8. If a page writes "Pic.GIF" and the disc has "pic.gif", neither form is equal
    // and the warning follows.
    return plat::ExpandFileName(name, root_) == found ||
           plat::ExpandFileName(plat::ToUtf8(name, reference.CodePage), root_) == found;
  });
  if (!exactMatch)
    Add(from, reference.Line, TSeverity::Warning,
        what + " \"" + shown + "\" matches " + Relative(found) +
            " only by ignoring letter case; not every tool that reads the disc does");
  return found;
}

// Decides what a click would do and fills one TLinkLine on the way. The checks run whether or not
// links are listed; options_.Links only decides if the line is kept.
void TChecker::CheckLink(const TPageReference& reference, const std::string& from,
                         const TLinkContext& context, const TPage& page) {
  const TLinkAction action = DecideLinkAction(reference.Name);
  const std::string what = reference.Kind == TReferenceKind::MapArea ? "map area" : "link";
  TLinkLine line;
  line.File = from;
  line.Line = reference.Line;
  line.Text = Utf8(reference.Text, reference.CodePage);
  if (line.Text.empty() && reference.Kind == TReferenceKind::MapArea) line.Text = "[map area]";
  switch (action.Kind) {
    case TLinkActionKind::Clipboard:
      line.Action = "clipboard";
      line.Target = Utf8(action.Text, reference.CodePage);
      // The question comes from the settings file, not from the page, so it is not converted with
      // the page's code page.
      line.Question = Utf8(question_, plat::kAnsiCodePage);
      break;
    case TLinkActionKind::System:
      line.Action = "system";
      line.Target = Utf8(action.Text, reference.CodePage);
      break;
    case TLinkActionKind::PlaceOnPage:
      line.Action = "page";
      line.Target = from;
      line.Anchor = Utf8(action.Anchor, reference.CodePage);
      // Put aside like the anchors of other pages, so that all of them are tested in one place in
      // Run.
      anchorChecks_.push_back({page.File, action.Anchor, from, reference.Line,
                               Utf8(reference.Name, reference.CodePage)});
      break;
    case TLinkActionKind::Page: {
      line.Action = "page";
      line.Anchor = Utf8(action.Anchor, reference.CodePage);
      bool leaves = false;
      const std::string found = FindTarget(reference, action.Text,
                                           ExpandLinkName(action.Text, context), from, false,
                                           what, leaves);
      if (found.empty()) {
        line.Target = Utf8(action.Text, reference.CodePage);
        line.Problem = leaves ? "leaves the disc" : "not found: the menu shows \"Error: File not found.\"";
        // FindTarget has already reported a name that leaves the disc; a second error for the same
        // link would count it twice.
        if (!leaves)
          Add(from, reference.Line, TSeverity::Error,
              what + " to a page that does not exist: \"" + line.Target + "\"");
        break;
      }
      line.Target = Relative(found);
      if (!action.Anchor.empty())
        anchorChecks_.push_back({found, action.Anchor, from, reference.Line,
                                 Utf8(reference.Name, reference.CodePage)});
      // insert tells whether the name is new, so a page linked from many places, or from itself,
      // enters the queue once.
      if (queued_.insert(found).second) queue_.push_back(found);
      break;
    }
    case TLinkActionKind::Open: {
      line.Action = "open";
      bool leaves = false;
      std::string found;
      // A target with a URL scheme is not looked for on the disc. found then stays empty, and the
      // link is listed as written, without a problem or a finding.
      const bool address = plat::HasUrlScheme(action.Text);
      if (!address)
        found = FindTarget(reference, action.Text, ExpandLinkName(action.Text, context), from,
                           false, what, leaves);
      if (found.empty()) {
        line.Target = Utf8(action.Text, reference.CodePage);
        if (leaves) {
          line.Problem = "leaves the disc";
        } else if (!address) {
          line.Problem = "not on the disc: handed to the system as written";
          Add(from, reference.Line, TSeverity::Error,
              what + " to a file that does not exist: \"" + line.Target + "\"");
        }
        break;
      }
      line.Target = Relative(found);
      line.Folder = Relative(plat::ExtractFilePath(found));
      // For a file directly in the root the relative folder is empty, which LinksText would take
      // as no folder at all.
      if (line.Folder.empty()) line.Folder = "./";
      CheckProgram(found, from, reference.Line);
      break;
    }
  }
  // Runs for failed links too: the breaks above leave only the switch, so a broken link is listed
  // with its Problem.
  if (options_.Links) report_.Links.push_back(std::move(line));
}

void TChecker::CheckProgram(const std::string& file, const std::string& from, int line) {
  // Any warning therefore stands at the first link met that opens the program.
  if (!programsChecked_.insert(file).second) return;
  if (!LooksLikeLinuxProgram(file)) return;
  const std::string name = Relative(file);
  // The two tests are independent, and a program can get both warnings: one concerns starting it
  // on Linux, the other on Windows.
  if (!Executable(file))
    Add(from, line, TSeverity::Warning,
        "program " + name + " has no execute permission; Linux will not start it");
  if (!IsWindowsProgramName(file))
    Add(from, line, TSeverity::Warning,
        "program " + name + " has no Windows program extension (.exe, .com, .bat, .cmd);"
                            " Windows will not start it");
}

void TChecker::CheckPicture(const TPageReference& reference, const std::string& from,
                            const TLinkContext& context, int pageCodePage) {
  const std::string what = reference.Kind == TReferenceKind::Background ? "background" : "picture";
  if (reference.Name.empty()) {
    Add(from, reference.Line, TSeverity::Error, what + " without a name shows as broken");
    return;
  }
  TPageReference named = reference;
  // FindTarget takes the code page from the reference, so the copy carries the page's one and the
  // original stays untouched.
  named.CodePage = pageCodePage;
  bool leaves = false;
  const std::string found =
      FindTarget(named, reference.Name, ExpandLinkName(reference.Name, context), from, true, what, leaves);
  if (found.empty()) {
    if (!leaves)
      Add(from, reference.Line, TSeverity::Error,
          what + " \"" + Utf8(reference.Name, pageCodePage) + "\" does not exist");
    return;
  }
  auto known = pictures_.find(found);
  // Each file is loaded at its first reference only; later ones take the stored size, yet are
  // still compared with the size they ask for.
  if (known == pictures_.end()) {
    TTransparency kind = trOpaque;
    bool pending = false, fromCache = false;
    const plat::MaskBitmap* mask = nullptr;
    const plat::Bitmap* picture = pictureLoader_.FetchImage(found, kind, pending, fromCache, mask);
    std::pair<int, int> size{0, 0};
    if (picture) {
      // The size is copied before the release below, after which the cache may free the picture
      // and the pointer must not be used. Purging at once keeps a disc full of pictures from
      // piling up in memory.
      size = {picture->Width(), picture->Height()};
      ImageCache().ReleaseUse(TSectionList::ImageCacheKey(found));
      ImageCache().PurgeUnused();
    }
    // A broken picture is stored too, as 0 x 0: it is reported once, and later references stop at
    // the size test below.
    known = pictures_.emplace(found, size).first;
    if (!picture)
      Add(from, reference.Line, TSeverity::Error,
          what + " " + Relative(found) + " cannot be read; the menu shows the broken picture");
  }
  const auto [width, height] = known->second;
  if (width <= 0 || height <= 0 || reference.Kind != TReferenceKind::Picture) return;
  long long shownWidth = reference.AskedWidth, shownHeight = reference.AskedHeight;
  if (shownWidth <= 0 && shownHeight <= 0) return;
  // A missing side follows from the picture's proportions: 800x600 asked at width 200 is shown at
  // 200*600/800 = 150 high. The floor of 1 covers very flat pictures, where 1000x2 at width 100
  // would round down to 0.
  if (shownWidth <= 0) shownWidth = std::max<long long>(1, shownHeight * width / height);
  if (shownHeight <= 0) shownHeight = std::max<long long>(1, shownWidth * height / width);
  // The cast comes before the multiplication so that large sides do not overflow int. The limit
  // itself counts: 400x300 shown at 200x150 is 120000 against 4*30000 and gets the warning.
  if (static_cast<long long>(width) * height >= kOversizeFactor * shownWidth * shownHeight)
    Add(from, reference.Line, TSeverity::Warning,
        "picture " + Relative(found) + " is " + std::to_string(width) + "x" +
            std::to_string(height) + " but shown at " + std::to_string(shownWidth) + "x" +
            std::to_string(shownHeight) + "; a smaller picture would load faster");
}

}  // namespace

TCheckReport CheckDisc(const std::string& discFolder, const TCheckOptions& options) {
  std::error_code error;
  // The overload with an error code returns false instead of throwing, so a missing folder and a
  // plain file end in the same exception.
  if (discFolder.empty() || !std::filesystem::is_directory(discFolder, error))
    throw std::runtime_error("not a folder: " + discFolder);
  std::string root = plat::ExpandFileName(discFolder);
  // Adds the closing separator that TChecker relies on: "/disc" becomes "/disc/", so that root +
  // name is a path inside the folder.
  if (root.empty() || (root.back() != '/' && root.back() != plat::PathDelim)) root += plat::PathDelim;
  return TChecker(root, options).Run();
}
