#pragma once
// TfmMain: the menu's window. It reads tolv.ini beside the program, sizes,
// places and colours itself and the viewer from it, finds and shows the
// start page, and reacts to the user: links, short-cut keys, the version
// label and the Close button.

#include <map>
#include <optional>
#include <string>

#include "platform/core/Form.h"
#include "platform/core/StdControls.h"
#include "viewer/PageView.h"

class TfmMain : public plat::TForm {
 public:
  // programFolder: where tolv.ini, tolv/ and the disc's files are looked
  // for (the executable's folder, with a trailing separator). startPage:
  // the page opened at start-up. clientSize, when given, replaces the
  // designed and configured client size before the start page is laid out
  // (a page is laid out once instead of again for the new size).
  explicit TfmMain(const std::string& programFolder, const std::string& startPage = "tolv.htm",
                   std::optional<plat::TSize> clientSize = std::nullopt);
  ~TfmMain() override;

  // The start-up sequence; the constructor runs it.
  void FormCreate();
  // Finds a page by the search rule and shows it, or the not-found text.
  void OpenPage(const std::string& name);
  // A colour from the settings file; never fails.
  static plat::TColor ParseColorSetting(const std::string& text, plat::TColor fallback);
  // Puts a text on the clipboard (nothing for an empty one).
  void CopyTextToClipboard(const std::u16string& text);

  // Handlers.
  void FormShow();
  void FormKeyDown(int& key, plat::TShiftState shift);
  void FormKeyUp(int& key, plat::TShiftState shift);
  void pageView1HotSpotClick(const std::string& src, bool& handled);
  void pageView1HotSpotCovered(const std::string& src);
  void Label1MouseEnter();
  void Label1MouseLeave();
  void Label1Click();
  void btCloseClick();

  std::string ClipboardQuestion = "Put this string into clipboard?";
  std::string QuestionCaption = "Question";

  plat::TPanel Panel1;
  TPageView pageView1;
  plat::TPanel Panel2;
  plat::TLabel Label1;
  plat::TButton btClose;

 private:
  void BuildLayout();
  void Center();
  // Link outcomes. name: the page as the link names it; anchor: "#name"
  // or empty.
  void OpenPageLink(const std::string& name, const std::string& anchor);
  void OpenFileLink(const std::string& src);
  // The existing file a link names, or empty.
  std::string FindLinkTarget(const std::string& name);

  // The modifiers held when each short-cut letter went down.
  std::map<int, plat::TShiftState> shiftAtKeyDown_;
  std::string programFolder_;
  std::string startPage_;
  std::optional<plat::TSize> clientSize_;
};
