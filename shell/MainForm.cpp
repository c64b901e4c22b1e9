#include "shell/MainForm.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Ascii.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/IniFile.h"
#include "shell/MakerAddress.h"
#include "viewer/LinkedFiles.h"

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A part of a colour triple: blanks before the number are allowed, anything
// after it makes the part unreadable.
std::optional<int> ReadColorPart(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return plat::ParseProfileInteger(std::string_view(text).substr(i));
}

// Window coordinates are 16-bit on the desktops we run on; a settings file
// may hold any 32-bit number, and sums such as left + width must not
// overflow. A window is also kept within the size of the largest screens:
// its off-screen picture takes four bytes a pixel, so a 32767-pixel square
// would take 4 GiB.
constexpr int kMaxWindowCoordinate = 32767;
constexpr int kMaxWindowExtent = 8192;

int ClampExtent(int value) { return std::clamp(value, 0, kMaxWindowExtent); }
int ClampPosition(int value) {
  return std::clamp(value, -kMaxWindowCoordinate, kMaxWindowCoordinate);
}

}  // namespace

TfmMain::TfmMain(const std::string& programFolder, const std::string& startPage,
                 std::optional<plat::TSize> clientSize)
    : Panel1(this), pageView1(&Panel1), Panel2(this), Label1(&Panel2), btClose(&Panel2),
      programFolder_(programFolder), startPage_(startPage), clientSize_(clientSize) {
  BuildLayout();
  try {
    FormCreate();
  } catch (...) {
    plat::Application().HandleException();
  }
}

TfmMain::~TfmMain() = default;

// The window as designed; FormCreate then applies the settings file.
void TfmMain::BuildLayout() {
  SetCaption("Tolvane");
  SetColor(plat::clWindow);
  Font() = plat::TFont("MS Sans Serif", 8, plat::clWindowText);
  SetMinOuterSize(200, 100);
  SetKeyPreview(true);
  SetOuterBounds(252, 113, 0, 0);
  SetClientSize(592, 416);

  Panel2.SetParentColor(true);
  Panel2.SetBounds(0, 384, 592, 32);
  Panel2.SetAlign(plat::TAlign::alBottom);
  Panel1.SetParentColor(true);
  Panel1.SetBorderWidth(5);
  Panel1.SetAlign(plat::TAlign::alClient);

  pageView1.SetAlign(plat::TAlign::alClient);
  pageView1.SetDefBackground(plat::clWindow);
  pageView1.SetBorderStyle(THTMLBorderStyle::htSingle);
  pageView1.SetHistoryMaxCount(0);
  pageView1.SetDefFontName("Arial");
  pageView1.SetDefPreFontName("Courier New");
  pageView1.SetDefFontSize(10);
  pageView1.SetDefFontColor(plat::clWindowText);
  pageView1.SetDefHotSpotColor(plat::clNavy);
  pageView1.SetDefVisitedLinkColor(plat::clBlue);
  pageView1.SetNoSelect(false);
  pageView1.SetScrollBars(TScrollStyle::ssVertical);
  pageView1.SetCharSet(plat::Charset::Default);
  pageView1.SetHtOptions(htOverLinksActive);
  pageView1.OnHotSpotCovered = [this](TPageView*, const std::string& src) {
    pageView1HotSpotCovered(src);
  };
  pageView1.OnHotSpotClick = [this](TPageView*, const std::string& src, bool& handled) {
    pageView1HotSpotClick(src, handled);
  };

  Label1.SetBounds(8, 14, 84, 13);
  Label1.SetCursor(plat::crHandPoint);
  Label1.SetCaption("Tolvane v1.1");
  Label1.Font() = plat::TFont("MS Sans Serif", 8, plat::clGrayText);
  Label1.SetHint(kMakerAddress);
  Label1.SetShowHint(true);
  Label1.OnMouseEnter = [this](plat::TControl*) { Label1MouseEnter(); };
  Label1.OnMouseLeave = [this](plat::TControl*) { Label1MouseLeave(); };
  Label1.OnClick = [this](plat::TControl*) { Label1Click(); };

  btClose.SetBounds(511, 2, 75, 25);
  btClose.SetAnchors(plat::akTop | plat::akRight);
  btClose.SetCaption("Close");
  btClose.OnClick = [this](plat::TControl*) { btCloseClick(); };

  OnShow = [this](plat::TControl*) { FormShow(); };
  OnKeyDown = [this](plat::TControl*, int& key, plat::TShiftState shift) {
    FormKeyDown(key, shift);
  };
  OnKeyUp = [this](plat::TControl*, int& key, plat::TShiftState shift) { FormKeyUp(key, shift); };
}

void TfmMain::Center() {
  plat::TSize screen = plat::Windows().ScreenSize();
  // Halves rounded toward zero, so a window larger than the screen gets a
  // negative position.
  SetOuterBounds((screen.Width - OuterWidth()) / 2, (screen.Height - OuterHeight()) / 2,
                 OuterWidth(), OuterHeight());
}

void TfmMain::FormCreate() {
  ClipboardQuestion = "Put this string into clipboard?";
  QuestionCaption = "Question";

  // The file in the sub-folder wins; the other one is then not read at all.
  std::string settings =
      plat::ResolveExistingFile(programFolder_ + "tolv" + plat::PathDelim + "tolv.ini");
  if (settings.empty()) settings = plat::ResolveExistingFile(programFolder_ + "tolv.ini");

  if (settings.empty()) {
    Center();
  } else {
    plat::TIniFile ini(settings);
    int width = ClampExtent(ini.ReadInteger("MainForm", "Width", OuterWidth()));
    int height = ClampExtent(ini.ReadInteger("MainForm", "Height", OuterHeight()));
    SetOuterBounds(OuterLeft(), OuterTop(), width, height);
    if (ini.ReadBool("MainForm", "Center", true)) {
      Center();
    } else {
      plat::TSize screen = plat::Windows().ScreenSize();
      int left =
          ClampPosition(ini.ReadInteger("MainForm", "Left", (screen.Width - OuterWidth()) / 2));
      int top =
          ClampPosition(ini.ReadInteger("MainForm", "Top", (screen.Height - OuterHeight()) / 2));
      SetOuterBounds(left, top, OuterWidth(), OuterHeight());
    }
    SetColor(ParseColorSetting(ini.ReadString("MainForm", "Color", "clWindow"), Color()));
    pageView1.SetDefBackground(Color());
    pageView1.SetDefFontColor(ParseColorSetting(
        ini.ReadString("MainForm", "FontColor", "clWindowText"), pageView1.DefFontColor()));
    pageView1.SetDefHotSpotColor(ParseColorSetting(
        ini.ReadString("MainForm", "LinkColor", "clNavy"), pageView1.DefHotSpotColor()));
    pageView1.SetDefOverLinkColor(ParseColorSetting(
        ini.ReadString("MainForm", "OverLinkColor", "clBlue"), pageView1.DefOverLinkColor()));
    pageView1.SetBorderStyle(ini.ReadBool("MainForm", "TextBorder", false)
                                 ? THTMLBorderStyle::htSingle
                                 : THTMLBorderStyle::htNone);
    SetCaption(ini.ReadString("MainForm", "Caption", Caption()));
    plat::Application().SetTitle(Caption());
    pageView1.SetShowHint(ini.ReadBool("MainForm", "ShowHints", false));
    Panel2.SetVisible(ini.ReadBool("MainForm", "ShowPanel", true));
    btClose.SetCaption(ini.ReadString("Lang", "Close", btClose.Caption()));
    QuestionCaption = ini.ReadString("Lang", "Question", QuestionCaption);
    ClipboardQuestion = ini.ReadString("Lang", "Clipboard", ClipboardQuestion);
  }

  if (clientSize_) SetClientSize(clientSize_->Width, clientSize_->Height);
  OpenPage(startPage_);
}

plat::TColor TfmMain::ParseColorSetting(const std::string& text, plat::TColor fallback) {
  int red = plat::RedOf(fallback), green = plat::GreenOf(fallback),
      blue = plat::BlueOf(fallback);
  size_t comma = text.find(',');
  if (comma == std::string::npos) {
    if (auto named = plat::ColorFromName(text)) return *named;
    if (auto number = plat::ParseProfileInteger(text)) return static_cast<plat::TColor>(*number);
    return fallback;
  }
  auto take = [](const std::string& part, int& into) {
    if (auto v = ReadColorPart(part)) into = *v;
  };
  take(text.substr(0, comma), red);
  std::string rest = text.substr(comma + 1);
  size_t second = rest.find(',');
  if (second != std::string::npos) {
    take(rest.substr(0, second), green);
    take(rest.substr(second + 1), blue);
  }
  return plat::Rgb(red & 0xFF, green & 0xFF, blue & 0xFF);
}

void TfmMain::OpenPage(const std::string& name) {
  std::string page;
  if (plat::FileExists(name)) page = name;
  else if (plat::FileExists(programFolder_ + name)) page = programFolder_ + name;
  else if (plat::FileExists(programFolder_ + "tolv" + plat::PathDelim + name))
    page = programFolder_ + "tolv" + plat::PathDelim + name;
  if (!page.empty()) pageView1.OpenDocument(page);
  else pageView1.ShowDocumentText("Error: File not found.", "");
}

void TfmMain::CopyTextToClipboard(const std::u16string& text) {
  if (text.empty()) return;
  plat::Windows().SetClipboardText(text);
}

void TfmMain::FormShow() { pageView1.SetFocus(); }

// A short-cut counts when its key went down with the modifier held, in
// whatever order the keys then come up: people and typing tools often let
// go of Ctrl or Alt a moment before the letter.
void TfmMain::FormKeyDown(int& key, plat::TShiftState shift) {
  if (key == 'A' || key == 'C' || key == 'X') shiftAtKeyDown_[key] = shift;
}

void TfmMain::FormKeyUp(int& key, plat::TShiftState shift) {
  if (auto down = shiftAtKeyDown_.find(key); down != shiftAtKeyDown_.end()) {
    shift |= down->second;
    shiftAtKeyDown_.erase(down);
  }
  if (key == 'C' && (shift & plat::ssCtrl))
    CopyTextToClipboard(plat::ToUtf16(pageView1.GetSelectedText()));
  if (key == 'A' && (shift & plat::ssCtrl)) pageView1.SelectWholeDocument();
  if (key == 'X' && (shift & plat::ssAlt)) Close();
}

// Each link has one outcome, decided here; only a place on the shown page
// ("#name") is left to the viewer's own link rule.
void TfmMain::pageView1HotSpotClick(const std::string& src, bool& handled) {
  std::string lower = plat::ToLowerAscii(src);
  handled = true;
  if (StartsWith(lower, "clipboard:")) {
    if (plat::Windows().ShowMessage(ClipboardQuestion, QuestionCaption,
                                   plat::TMsgBoxKind::Question) == plat::MsgResult::Yes)
      CopyTextToClipboard(plat::ToUtf16(src.substr(10)));
  } else if (StartsWith(lower, "http://") || StartsWith(lower, "mailto:")) {
    plat::Windows().ShellRun("", src, "", "", plat::ShowCommand::Hide);
  } else if (lower.find(".htm") != std::string::npos) {
    handled = OpenPageLink(src);
  } else if (!src.empty() && src[0] == '#') {
    handled = false;
  } else {
    OpenFileLink(src);
  }
}

// A link's file: beside the page that holds the link (as its reader
// expects, wherever the menu was started from), else in the program folder
// or its tolv sub-folder, where the start page is looked for.
std::string TfmMain::FindLinkTarget(const std::string& name) {
  const int codePage = pageView1.LinkCodePage();
  std::string found = FindLinkedFile(pageView1.ExpandLinkName(name), codePage);
  if (found.empty()) found = FindLinkedFile(programFolder_ + name, codePage);
  if (found.empty())
    found = FindLinkedFile(programFolder_ + "tolv" + plat::PathDelim + name, codePage);
  return found;
}

bool TfmMain::OpenPageLink(const std::string& src) {
  size_t hash = src.find('#');
  std::string name = src.substr(0, hash);
  std::string anchor = hash == std::string::npos ? std::string() : src.substr(hash);
  if (name.empty()) return false;  // a place on the shown page
  std::string page = FindLinkTarget(name);
  if (page.empty()) {
    pageView1.ShowDocumentText("Error: File not found.", "");
  } else if (page == pageView1.DocumentFileName()) {
    pageView1.JumpToAnchor(anchor);
  } else {
    pageView1.OpenDocument(page + anchor);
    pageView1.AddVisited(page + anchor);
  }
  return true;
}

void TfmMain::OpenFileLink(const std::string& src) {
  std::string file = FindLinkTarget(src);
  // Not on the disc: an address with another scheme, or a name the system
  // may know.
  if (file.empty()) file = src;
  plat::Windows().ShellRun("open", file, "", "", plat::ShowCommand::Normal);
}

void TfmMain::pageView1HotSpotCovered(const std::string& src) {
  if (pageView1.Hint() != src) plat::Application().CancelHint();
  pageView1.SetHint(src);
}

void TfmMain::Label1MouseEnter() {
  Label1.Font().SetStyle(plat::fsUnderline);
  Label1.Font().SetColor(plat::clHotLight);
  Label1.Invalidate();
}

void TfmMain::Label1MouseLeave() {
  Label1.Font().SetStyle(0);
  Label1.Font().SetColor(plat::clGrayText);
  Label1.Invalidate();
}

void TfmMain::Label1Click() { plat::Windows().ShellRun("", kMakerAddress, "", "", plat::ShowCommand::Hide); }

void TfmMain::btCloseClick() { Close(); }
