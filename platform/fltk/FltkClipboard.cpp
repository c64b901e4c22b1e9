// The CLIPBOARD selection on X, served by this process itself rather than
// through Fl::copy: FLTK 1.3 sends STRING as UTF-8 bytes, lists neither
// TARGETS nor the text/plain types among its targets, knows no MULTIPLE,
// TIMESTAMP or INCR, and forgets the text when the program ends.
//
// The selection is owned by a window of its own that is never mapped, so it
// outlives every form window. Requests reach it through an FLTK system
// handler while the message loop runs. When the program ends while it
// still owns the clipboard, the desktop's clipboard manager (the owner of
// CLIPBOARD_MANAGER, if there is one) is asked to keep a copy, as the
// freedesktop clipboard-manager convention describes; the process answers
// the manager's requests for at most kHandOverTimeout and then exits.

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/fltk/FltkInternal.h"

// FLTK last: it brings Xlib, whose macros (KeyPress, None, Bool ...) would
// rewrite the declarations above.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace plat::fltk {
namespace {

using Clock = std::chrono::steady_clock;

// How long the ending program waits for the clipboard manager to take the
// text. Managers fetch a few targets and answer within milliseconds; one
// that never answers must not keep a closed menu alive for long.
constexpr auto kHandOverTimeout = std::chrono::milliseconds(1000);
// An incremental transfer whose requestor stops reading is dropped after
// this much silence.
constexpr auto kStalledTransfer = std::chrono::seconds(5);
// The largest answer sent in one property; longer texts go by INCR in
// pieces of this size. Kept well inside the smallest request size servers
// accept without BIG-REQUESTS, so requestors that cannot read INCR still
// get every usual text whole.
constexpr long kMaxPiece = 256 * 1024;

// Text with line ends as X programs write them: CR LF and a lone CR each
// become one LF.
std::u16string WithLineFeeds(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back(u'\n');
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return out;
}

// STRING is Latin-1 by definition; characters beyond it become '?', as
// other X programs do, and a surrogate pair is one character.
std::string ToLatin1(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < 0x100) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    out.push_back('?');
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      ++i;
  }
  return out;
}

class XClipboard {
 public:
  explicit XClipboard(Display* display) : display_(display) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, 0, 0);
    clipboard_ = Intern("CLIPBOARD");
    targets_ = Intern("TARGETS");
    multiple_ = Intern("MULTIPLE");
    timestamp_ = Intern("TIMESTAMP");
    incr_ = Intern("INCR");
    atomPair_ = Intern("ATOM_PAIR");
    utf8String_ = Intern("UTF8_STRING");
    text_ = Intern("TEXT");
    textPlainUtf8_ = Intern("text/plain;charset=utf-8");
    textPlain_ = Intern("text/plain");
    manager_ = Intern("CLIPBOARD_MANAGER");
    saveTargets_ = Intern("SAVE_TARGETS");
    saveProperty_ = Intern("TOLVANE_SAVE_TARGETS");
    long maxRequest = XMaxRequestSize(display_) * 4 - 1024;
    maxPiece_ = static_cast<size_t>(std::clamp(maxRequest, 4096L, kMaxPiece));
    Fl::add_system_handler(&XClipboard::OnSystemEvent, this);
  }

  void SetText(const std::u16string& text) {
    own_ = text;
    std::u16string unix = WithLineFeeds(text);
    utf8_ = Utf16ToUtf8(unix);
    latin1_ = ToLatin1(unix);
    // The time of the click or key that asked for the copy: ICCCM wants a
    // real time stamp, so that late requests from before it can be refused.
    ownedSince_ = fl_event_time ? static_cast<Time>(fl_event_time) : CurrentTime;
    XSetSelectionOwner(display_, clipboard_, window_, ownedSince_);
    owned_ = XGetSelectionOwner(display_, clipboard_) == window_;
    if (!owned_) own_.clear();
  }

  std::optional<std::u16string> OwnText() const {
    if (!owned_) return std::nullopt;
    return own_;
  }

  // Offers the text to the clipboard manager and serves it until the
  // manager answers or the time is up. Without a manager, returns at once.
  void HandOver() {
    if (!owned_ || XGetSelectionOwner(display_, manager_) == 0L) return;
    // The targets worth keeping: the manager fetches each of them now.
    long keep[] = {static_cast<long>(utf8String_), static_cast<long>(XA_STRING),
                   static_cast<long>(textPlainUtf8_), static_cast<long>(textPlain_)};
    XChangeProperty(display_, window_, saveProperty_, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(keep), static_cast<int>(std::size(keep)));
    XConvertSelection(display_, manager_, saveTargets_, saveProperty_, window_,
                      fl_event_time ? static_cast<Time>(fl_event_time) : CurrentTime);
    XFlush(display_);
    auto deadline = Clock::now() + kHandOverTimeout;
    for (;;) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionNotify && event.xselection.requestor == window_ &&
            event.xselection.selection == manager_)
          return;  // saved, or refused: either way the manager has spoken
        HandleEvent(event);
      }
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      ::poll(&connection, 1, static_cast<int>(left));
    }
  }

  // True when the event was ours (the selection, or a transfer).
  bool HandleEvent(const XEvent& event) {
    DropStalledTransfers();
    switch (event.type) {
      case SelectionRequest:
        if (event.xselectionrequest.owner != window_) return false;
        Answer(event.xselectionrequest);
        return true;
      case SelectionClear:
        if (event.xselectionclear.window != window_) return false;
        if (event.xselectionclear.selection == clipboard_) {
          owned_ = false;
          own_.clear();
        }
        return true;
      case SelectionNotify:
        return event.xselection.requestor == window_;
      case PropertyNotify:
        if (event.xproperty.state != PropertyDelete) return false;
        return SendNextPiece(event.xproperty.window, event.xproperty.atom);
      default:
        return false;
    }
  }

 private:
  // A text answer too long for one property, sent piece by piece as the
  // requestor deletes each (ICCCM's INCR).
  struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    std::string data;
    size_t sent = 0;
    Clock::time_point lastActivity;
  };

  static int OnSystemEvent(void* event, void* data) {
    return static_cast<XClipboard*>(data)->HandleEvent(*static_cast<XEvent*>(event)) ? 1 : 0;
  }

  Atom Intern(const char* name) { return XInternAtom(display_, name, False); }

  void Answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display_;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // A requestor that names no property is an old one: the target's name
    // serves as the property then.
    Atom property = request.property != 0L ? request.property : request.target;
    bool ours =
        owned_ && request.selection == clipboard_ &&
        (request.time == CurrentTime || ownedSince_ == CurrentTime || request.time >= ownedSince_);
    bool done = false;
    if (ours) {
      done = request.target == multiple_
                 ? request.property != 0L && ConvertMultiple(request.requestor, property)
                 : Convert(request.requestor, request.target, property);
    }
    reply.xselection.property = done ? property : 0L;
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

  // Writes one target's answer into the requestor's property; false when
  // the target is none of ours.
  bool Convert(Window requestor, Atom target, Atom property) {
    if (target == targets_) {
      long list[] = {static_cast<long>(targets_),       static_cast<long>(multiple_),
                     static_cast<long>(timestamp_),     static_cast<long>(utf8String_),
                     static_cast<long>(XA_STRING),      static_cast<long>(text_),
                     static_cast<long>(textPlainUtf8_), static_cast<long>(textPlain_)};
      XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(list), static_cast<int>(std::size(list)));
      return true;
    }
    if (target == timestamp_) {
      long time = static_cast<long>(ownedSince_);
      XChangeProperty(display_, requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&time), 1);
      return true;
    }
    Atom type;
    const std::string* data;
    if (target == XA_STRING) {
      type = XA_STRING;
      data = &latin1_;
    } else if (target == utf8String_ || target == text_) {
      // TEXT leaves the encoding to the owner; the type says which it is.
      type = utf8String_;
      data = &utf8_;
    } else if (target == textPlainUtf8_ || target == textPlain_) {
      type = target;
      data = &utf8_;
    } else {
      return false;
    }
    if (data->size() <= maxPiece_) {
      XChangeProperty(display_, requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(data->data()),
                      static_cast<int>(data->size()));
      return true;
    }
    // The requestor deletes the INCR property to ask for the first piece.
    XSelectInput(display_, requestor, PropertyChangeMask);
    long size = static_cast<long>(data->size());
    XChangeProperty(display_, requestor, property, incr_, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    std::erase_if(transfers_, [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
    transfers_.push_back({requestor, property, type, *data, 0, Clock::now()});
    return true;
  }

  // MULTIPLE: the property holds (target, property) pairs; each is
  // converted, and a pair that fails gets None as its property.
  bool ConvertMultiple(Window requestor, Atom property) {
    Atom actualType = 0L;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display_, requestor, property, 0, 1024, False, AnyPropertyType,
                           &actualType, &format, &count, &after, &raw) != Success)
      return false;
    std::unique_ptr<unsigned char, int (*)(void*)> hold(raw, XFree);
    if (!raw || format != 32 || count % 2 != 0) return false;
    // Format-32 property data comes as longs, whatever their width.
    std::vector<long> pairs(reinterpret_cast<long*>(raw), reinterpret_cast<long*>(raw) + count);
    bool changed = false;
    for (size_t i = 0; i < pairs.size(); i += 2) {
      Atom target = static_cast<Atom>(pairs[i]);
      Atom into = static_cast<Atom>(pairs[i + 1]);
      if (target == multiple_ || into == 0L || !Convert(requestor, target, into)) {
        pairs[i + 1] = 0L;
        changed = true;
      }
    }
    if (changed)
      XChangeProperty(display_, requestor, property, atomPair_, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(pairs.data()),
                      static_cast<int>(pairs.size()));
    return true;
  }

  // The requestor has taken the last piece (deleted the property): the
  // next one, or the empty piece that ends the transfer.
  bool SendNextPiece(Window requestor, Atom property) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
    if (it == transfers_.end()) return false;
    size_t piece = std::min(maxPiece_, it->data.size() - it->sent);
    XChangeProperty(display_, requestor, property, it->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(it->data.data() + it->sent),
                    static_cast<int>(piece));
    it->sent += piece;
    it->lastActivity = Clock::now();
    if (piece == 0) EndTransfer(it);
    XFlush(display_);
    return true;
  }

  void EndTransfer(std::vector<Transfer>::iterator it) {
    Window requestor = it->requestor;
    transfers_.erase(it);
    bool more = std::any_of(transfers_.begin(), transfers_.end(),
                            [&](const Transfer& t) { return t.requestor == requestor; });
    if (!more) XSelectInput(display_, requestor, NoEventMask);
  }

  void DropStalledTransfers() {
    auto now = Clock::now();
    for (size_t i = 0; i < transfers_.size();) {
      if (now - transfers_[i].lastActivity >= kStalledTransfer)
        EndTransfer(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
    }
  }

  Display* display_;
  Window window_;
  Atom clipboard_, targets_, multiple_, timestamp_, incr_, atomPair_, utf8String_, text_,
      textPlainUtf8_, textPlain_, manager_, saveTargets_, saveProperty_;
  size_t maxPiece_;
  bool owned_ = false;
  Time ownedSince_ = CurrentTime;
  std::u16string own_;
  std::string utf8_, latin1_;
  std::vector<Transfer> transfers_;
};

// Never freed: the exit handler below needs it after every other object
// of the program is gone.
XClipboard* g_clipboard = nullptr;

void HandOverAtExit() {
  if (g_clipboard) g_clipboard->HandOver();
}

}  // namespace

void SetClipboardText(const std::u16string& text) {
  if (!g_clipboard) {
    g_clipboard = new XClipboard(fl_display);
    std::atexit(&HandOverAtExit);
  }
  g_clipboard->SetText(text);
}

std::optional<std::u16string> OwnClipboardText() {
  if (!g_clipboard) return std::nullopt;
  return g_clipboard->OwnText();
}

}  // namespace plat::fltk
