// The modal message box of the FLTK backend. FLTK's own boxes (fl_choice,
// fl_alert) open under the pointer with their first button there, grow as
// wide as the longest line of text and read '@' as the start of a symbol;
// this one is centred on the menu's window, wraps its text and draws it
// exactly as given.

#include <algorithm>
#include <string>

#include "platform/fltk/FltkInternal.h"

// FLTK last: it brings Xlib, whose macros would rewrite the names above.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace plat::fltk {
namespace {

constexpr Fl_Font kFont = FL_HELVETICA;
constexpr int kFontSize = 14;
constexpr int kWrapWidth = 400;  // a line of text stays readable at this width
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kGap = 10;

// The text, wrapped and drawn without symbol or shortcut processing.
class PlainText : public Fl_Widget {
 public:
  PlainText(int x, int y, int w, int h, const std::string& text)
      : Fl_Widget(x, y, w, h), text_(text) {}
  void draw() override {
    fl_font(kFont, kFontSize);
    fl_color(FL_FOREGROUND_COLOR);
    fl_push_clip(x(), y(), w(), h());
    fl_draw(text_.c_str(), x(), y(), w(), h(),
            FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
    fl_pop_clip();
  }

 private:
  std::string text_;
};

// The "?", "!" or "i" in a circle, as the system's boxes show their kind.
class KindIcon : public Fl_Widget {
 public:
  KindIcon(int x, int y, TMsgBoxKind kind) : Fl_Widget(x, y, kIconSize, kIconSize), kind_(kind) {}
  void draw() override {
    const Fl_Color colour = kind_ == TMsgBoxKind::Error      ? FL_RED
                            : kind_ == TMsgBoxKind::Question ? FL_BLUE
                                                             : FL_DARK_BLUE;
    fl_color(colour);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_font(FL_HELVETICA_BOLD, kIconSize * 3 / 4);
    const char* mark = kind_ == TMsgBoxKind::Question ? "?"
                       : kind_ == TMsgBoxKind::Error  ? "!"
                                                      : "i";
    fl_draw(mark, x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
  }

 private:
  TMsgBoxKind kind_;
};

// The menu's own top-level window to centre on: shown, managed by the
// window manager (tooltips are not) and not another box.
Fl_Window* OwnerWindow() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->shown() && w->visible() && !w->override() && !w->modal() && !w->parent()) return w;
  return nullptr;
}

struct BoxState {
  MsgResult result = MsgResult::Ok;
  MsgResult onClose = MsgResult::Ok;  // Escape or the window manager's close button
  Fl_Window* window = nullptr;
};

void Answer(Fl_Widget*, void* data) {
  auto* pair = static_cast<std::pair<BoxState*, MsgResult>*>(data);
  pair->first->result = pair->second;
  pair->first->window->hide();
}

void CloseBox(Fl_Widget*, void* data) {
  auto* state = static_cast<BoxState*>(data);
  state->result = state->onClose;
  state->window->hide();
}

}  // namespace

MsgResult RunMessageBox(const std::string& text, const std::string& caption, TMsgBoxKind kind) {
  Fl_Window* owner = OwnerWindow();
  int areaX = 0, areaY = 0, areaW = Fl::w(), areaH = Fl::h();
  if (owner)
    Fl::screen_work_area(areaX, areaY, areaW, areaH, owner->x() + owner->w() / 2,
                         owner->y() + owner->h() / 2);
  else
    Fl::screen_work_area(areaX, areaY, areaW, areaH);

  fl_font(kFont, kFontSize);
  int textW = std::min(kWrapWidth, std::max(100, areaW - 4 * kMargin - kIconSize));
  int textH = 0;
  fl_measure(text.c_str(), textW, textH, 0);
  textW = std::max(textW, 1);
  // A text taller than the screen is cut: the buttons must stay reachable.
  const int chrome = 3 * kMargin + kButtonHeight;
  textH = std::clamp(std::max(textH, kIconSize), 1, std::max(kIconSize, areaH - chrome - 40));

  const bool question = kind == TMsgBoxKind::Question;
  const int buttonsW = question ? 2 * kButtonWidth + kGap : kButtonWidth;
  const int width =
      std::max(kMargin + kIconSize + kMargin + textW + kMargin, buttonsW + 2 * kMargin);
  const int height = kMargin + textH + kMargin + kButtonHeight + kMargin;

  Fl_Group* savedCurrent = Fl_Group::current();
  Fl_Group::current(nullptr);
  Fl_Double_Window window(width, height);
  window.copy_label(caption.c_str());
  window.set_modal();
  BoxState state;
  state.window = &window;
  state.onClose = question ? MsgResult::No : MsgResult::Ok;
  window.callback(&CloseBox, &state);

  KindIcon icon(kMargin, kMargin, kind);
  PlainText body(2 * kMargin + kIconSize, kMargin, textW, textH, text);
  const int buttonY = height - kMargin - kButtonHeight;
  int buttonX = width - kMargin - buttonsW;
  std::pair<BoxState*, MsgResult> yes{&state, question ? MsgResult::Yes : MsgResult::Ok};
  std::pair<BoxState*, MsgResult> no{&state, MsgResult::No};
  // Yes is the default button (Return); Y and N press their buttons.
  Fl_Return_Button first(buttonX, buttonY, kButtonWidth, kButtonHeight, question ? "&Yes" : "OK");
  first.callback(&Answer, &yes);
  Fl_Button* second = nullptr;
  if (question) {
    buttonX += kButtonWidth + kGap;
    second = new Fl_Button(buttonX, buttonY, kButtonWidth, kButtonHeight, "&No");
    second->callback(&Answer, &no);
  }
  window.end();
  Fl_Group::current(savedCurrent);

  // Centred on the menu's window, and wholly on its screen.
  int left = owner ? owner->x() + (owner->w() - width) / 2 : areaX + (areaW - width) / 2;
  int top = owner ? owner->y() + (owner->h() - height) / 2 : areaY + (areaH - height) / 2;
  left = std::clamp(left, areaX, std::max(areaX, areaX + areaW - width));
  top = std::clamp(top, areaY, std::max(areaY, areaY + areaH - height));
  window.position(left, top);
  window.show();
  first.take_focus();
  while (window.shown()) Fl::wait();

  // The press on the box's button must not pair with the next click on
  // the menu into a double click.
  Fl::event_is_click(0);
  // Without a window manager nobody gives the keyboard back to the menu.
  if (owner && owner->shown()) {
    Fl::focus(owner);
    XSetInputFocus(fl_display, fl_xid(owner), RevertToParent, CurrentTime);
  }
  return state.result;
}

}  // namespace plat::fltk
