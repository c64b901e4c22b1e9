#include "shell/MainForm.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Ascii.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/IniFile.h"
#include "shell/LinkDispatch.h"
#include "shell/MakerAddress.h"
#include "shell/SettingsValues.h"

namespace {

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

  std::string settings = FindSettingsFile(programFolder_);

  // The keys read here are listed in MenuSettingKeys, for the disc checker.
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
  return ReadColorSetting(text, fallback);
}

void TfmMain::OpenPage(const std::string& name) {
  std::string page = plat::FileExists(name) ? name : FindStartPageIn(programFolder_, name);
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
    CopyTextToClipboard(plat::ToUtf16(pageView1.GetSelectedText(), pageView1.PageCodePage()));
  if (key == 'A' && (shift & plat::ssCtrl)) pageView1.SelectWholeDocument();
  if (key == 'X' && (shift & plat::ssAlt)) Close();
}

// Each link has one outcome (DecideLinkAction); only a place on the shown
// page is left to the viewer's own link rule.
void TfmMain::pageView1HotSpotClick(const std::string& src, bool& handled) {
  const TLinkAction action = DecideLinkAction(src);
  handled = true;
  switch (action.Kind) {
    case TLinkActionKind::Clipboard:
      if (plat::Windows().ShowMessage(ClipboardQuestion, QuestionCaption,
                                     plat::TMsgBoxKind::Question) == plat::MsgResult::Yes)
        CopyTextToClipboard(plat::ToUtf16(action.Text));
      break;
    case TLinkActionKind::System:
      plat::Windows().ShellRun("", action.Text, "", "", plat::ShowCommand::Hide);
      break;
    case TLinkActionKind::Page: OpenPageLink(action.Text, action.Anchor); break;
    case TLinkActionKind::PlaceOnPage: handled = false; break;
    case TLinkActionKind::Open: OpenFileLink(action.Text); break;
  }
}

// A link's file: beside the page that holds the link (as its reader
// expects, wherever the menu was started from), else in the program folder
// or its tolv sub-folder, where the start page is looked for.
std::string TfmMain::FindLinkTarget(const std::string& name) {
  return FindMenuLinkTarget(name, pageView1.ExpandLinkName(name), programFolder_,
                            pageView1.LinkCodePage());
}

void TfmMain::OpenPageLink(const std::string& name, const std::string& anchor) {
  std::string page = FindLinkTarget(name);
  if (page.empty()) {
    pageView1.ShowDocumentText("Error: File not found.", "");
  } else if (page == pageView1.DocumentFileName()) {
    pageView1.JumpToAnchor(anchor);
  } else {
    pageView1.OpenDocument(page + anchor);
    pageView1.AddVisited(page + anchor);
  }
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
