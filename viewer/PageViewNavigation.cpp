// What the viewer does with link addresses and page metadata: META
// elements and refresh requests (reported, never acted on).
#include <algorithm>

#include "document/Fonts.h"
#include "document/SectionBase.h"
#include "document/SectionList.h"
#include "platform/core/Ascii.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "viewer/LinkNames.h"
#include "viewer/LinkedFiles.h"
#include "viewer/PageView.h"

namespace {

// A whole decimal integer (optional sign), as the component library reads
// one: no blanks, nothing after the digits.
bool ReadInteger(const std::string& text, int& value) {
  // On failure value is left untouched, so the caller must go by the result.
  if (text.empty()) return false;
  size_t i = 0;
  if (text[0] == '+' || text[0] == '-') i = 1;
  if (i >= text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Tested after each digit, so v cannot overflow however long the text is. The limit is on the
    // magnitude: 2147483647 is the largest accepted with either sign.
    if (v > 0x7FFFFFFFLL) return false;
  }
  value = static_cast<int>(text[0] == '-' ? -v : v);
  return true;
}

}  // namespace

void TPageView::MetaFound(TPageView* sender, const std::string& httpEq, const std::string& name,
                          const std::string& content) {
  if (OnMeta) OnMeta(sender, httpEq, name, content);
  if (!OnMetaRefresh || plat::ToLowerAscii(httpEq) != "refresh") return;
  size_t semicolon = content.find(';');
  int delay = 0;
  // Without a semicolon substr takes the whole content. "5;url=next.htm" gives delay 5 and address
  // "next.htm"; "5 ;url=next.htm" is dropped, as ReadInteger accepts no blank.
  if (!ReadInteger(content.substr(0, semicolon), delay)) delay = -1;
  if (delay < 0) return;
  if (delay == 0) delay = 1;
  // The search runs on a lower-cased copy, but the address is cut from the original to keep its
  // case; ASCII lowering keeps the length, so the index fits both.
  size_t url = plat::ToLowerAscii(content).find("url=");
  PendingRefreshAddress = url == std::string::npos ? std::string() : content.substr(url + 4);
  PendingRefreshDelay = delay;
}

// --- following links ---

namespace {

// The extension of a file name, upper-cased and cut to five characters:
// empty when a separator or a drive colon follows the last dot.
std::string PageExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  // Keeps a dot in a folder name from counting: "a.b/page" has no extension.
  if (name.find_first_of("\\/:", dot) != std::string::npos) return {};
  return plat::ToUpperAscii(name.substr(dot, 5));
}

}  // namespace

// The handler gets its own copy: while it runs (a question box is modal),
// the mouse may leave the link and the hover timer clear CurrentLinkAddress.
bool TPageView::FireHotSpotClick() {
  bool handled = false;
  const std::string address = CurrentLinkAddress;
  if (OnHotSpotClick) OnHotSpotClick(this, address, handled);
  return handled;
}

std::string TPageView::ExpandLinkName(const std::string& name) {
  TLinkContext context;
  context.ServerRoot = serverRoot_;
  context.PageBase = pageBase_;
  context.DocumentFileName = documentFileName_;
  // The leading :: selects the free function; without it the name would find this class's own
  // member.
  return ::ExpandLinkName(name, context);
}

int TPageView::LinkCodePage() const {
  const TFontObj* run = document_->HoverRun;
  return plat::CodePageOfCharset(run ? run->Font().Charset() : document_->FontCharset);
}

// Offers the link to OnHotSpotClick first and goes on only if that leaves it unhandled. It then
// jumps within the page or opens another one, recording history and visited addresses.
void TPageView::FollowLink() {
  const std::string a = CurrentLinkAddress;
  if (FireHotSpotClick()) return;
  // Read before any jump, because JumpToAnchor moves the view and PushHistory needs the place
  // being left.
  int position = PositionCode();
  if (!a.empty() && a[0] == '#') {
    if (JumpToAnchor(a)) {
      PushHistory(documentFileName_, pageTitle_, 0, position);
      AddVisited(documentFileName_ + a);
    }
    return;
  }
  std::string namePart = a, anchor;
  size_t hash = a.find('#');
  if (hash != std::string::npos) {
    // The anchor keeps its '#': "page.htm#top" splits into "page.htm" and "#top", so the two can
    // simply be joined again below.
    namePart = a.substr(0, hash);
    anchor = a.substr(hash, 256);
  }
  std::string name = ExpandLinkName(namePart);
  std::string ext = PageExtension(name);
  // Other kinds of file are not opened here; the handler has already had its chance at them.
  if (ext != ".HTM" && ext != ".HTML") return;
  if (plat::ResolveExistingFile(name).empty())
    if (std::string found = FindLinkedFile(name, LinkCodePage()); !found.empty()) name = found;
  // A link to the page already shown just jumps, without loading it again.
  if (name != documentFileName_) {
    OpenDocument(name + anchor);
    AddVisited(name + anchor);
  } else if (JumpToAnchor(anchor)) {
    PushHistory(documentFileName_, pageTitle_, 0, position);
    AddVisited(name + anchor);
  }
}

bool TPageView::JumpToAnchor(const std::string& anchor) {
  std::string name = anchor;
  if (!name.empty() && name[0] == '#') name.erase(0, 1);
  if (name.empty()) return false;
  auto found = AnchorNames.find(plat::ToUpperAscii(name));
  // The false result matters to FollowLink, which then records no history entry for a jump that
  // never happened.
  if (found == AnchorNames.end() || !found->second) return false;
  ScrollToY(found->second->TopY);
  hScrollBar_->SetPosition(0);
  AddVisited(documentFileName_ + "#" + name);
  return true;
}

// Needs a non-empty link, as it reads the first character; both callers check for that.
std::string TPageView::VisitedFormOf(const std::string& link) {
  return link[0] == '#' ? documentFileName_ + link : ExpandLinkName(link);
}

// Keeps the list newest first and without duplicates, ignoring ASCII case. JumpToAnchor and
// FollowLink may both report the same address; the second call finds it in front and returns.
void TPageView::AddVisited(const std::string& address) {
  if (visitedMaxCount_ == 0) return;
  auto it = std::find_if(VisitedAddresses.begin(), VisitedAddresses.end(),
                         [&](const std::string& v) { return plat::EqualsIgnoreAsciiCase(v, address); });
  // The second test matters for an empty list, where begin and end are equal: the address is then
  // new, not already in front.
  if (it == VisitedAddresses.begin() && it != VisitedAddresses.end()) return;
  if (it == VisitedAddresses.end()) {
    // A new address has to recolour links on the page now shown; one already listed is just moved
    // to the front.
    for (TFontObj* run : document_->LinkRuns) {
      const std::string& link = run->RunLinkAddress();
      if (!link.empty() && plat::EqualsIgnoreAsciiCase(VisitedFormOf(link), address)) run->MarkVisited(true);
    }
  } else {
    VisitedAddresses.erase(it);
  }
  VisitedAddresses.insert(VisitedAddresses.begin(), address);
  if (static_cast<int>(VisitedAddresses.size()) > visitedMaxCount_)
    VisitedAddresses.resize(static_cast<size_t>(visitedMaxCount_));
}

void TPageView::MarkVisitedLinks() {
  if (visitedMaxCount_ == 0 || VisitedAddresses.empty()) return;
  for (TFontObj* run : document_->LinkRuns) {
    const std::string& link = run->RunLinkAddress();
    if (link.empty()) continue;
    std::string full = VisitedFormOf(link);
    for (const std::string& visited : VisitedAddresses)
      if (plat::EqualsIgnoreAsciiCase(full, visited)) {
        run->MarkVisited(true);
        break;
      }
  }
}

// name, title, kind and position describe the page being left, while documentFileName_ is the page
// now shown. If both are the same page at the same position, nothing is recorded.
void TPageView::PushHistory(const std::string& name, const std::string& title, uint8_t kind,
                            int position) {
  if (historyMaxCount_ < 1 || documentFileName_.empty() ||
      (name == documentFileName_ && kind == 0 && position == PositionCode()))
    return;
  if (!HistoryFiles.empty() && !name.empty()) {
    size_t at = static_cast<size_t>(HistoryCursor);
    if (at < HistoryFiles.size()) {
      // The entry at the cursor is updated to the state being left, and the newer ones before it
      // are dropped. With five entries and the cursor at 2, entries 0 and 1 go, old entry 2
      // becomes first, and the new page goes in ahead of it, making four.
      HistoryFiles[at] = name;
      HistoryTitles[at] = title;
      HistoryPositions[at] = PositionObj{position, kind};
    }
    HistoryFiles.erase(HistoryFiles.begin(), HistoryFiles.begin() + HistoryCursor);
    HistoryTitles.erase(HistoryTitles.begin(), HistoryTitles.begin() + HistoryCursor);
    HistoryPositions.erase(HistoryPositions.begin(), HistoryPositions.begin() + HistoryCursor);
  }
  HistoryCursor = 0;
  HistoryFiles.insert(HistoryFiles.begin(), documentFileName_);
  HistoryTitles.insert(HistoryTitles.begin(), pageTitle_);
  HistoryPositions.insert(HistoryPositions.begin(), PositionObj{PositionCode(), 0});
  if (static_cast<int>(HistoryFiles.size()) > historyMaxCount_) {
    // Each call adds one entry, so removing one restores the limit. The three lists are parallel
    // and must be changed together.
    HistoryFiles.erase(HistoryFiles.begin() + historyMaxCount_);
    HistoryTitles.erase(HistoryTitles.begin() + historyMaxCount_);
    HistoryPositions.erase(HistoryPositions.begin() + historyMaxCount_);
  }
  if (OnHistoryChange) OnHistoryChange(this);
}

void TPageView::EmptyHistory() {
  bool had = !HistoryFiles.empty();
  HistoryFiles.clear();
  HistoryTitles.clear();
  HistoryPositions.clear();
  HistoryCursor = 0;
  // Clearing an already empty history raises no event.
  if (had && OnHistoryChange) OnHistoryChange(this);
}
