/*
 * Plays both ends of an X selection transfer. ReadSelection and ReadSelectionMultiple act as a
 * pasting program: each opens a short-lived Client, asks the owner to convert the selection into a
 * property of the client's window, and reads that property. ClipboardPeer acts as the other
 * program: its own thread can own CLIPBOARD, the clipboard manager's selection or both, and
 * answers requests until the destructor writes to a pipe. When it saves, it becomes a reader
 * itself, using the same Convert while still serving others. Ownership and the saved target names
 * are what the thread passes back to the test.
 */
#include "tests/gui/XSelection.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>

// Last: Xlib's macros would rewrite the names above.
#include "tests/gui/XlibCalls.h"

namespace gui {
namespace {

using Clock = std::chrono::steady_clock;

// A client of our own: a connection and an unmapped window that receives
// the answers and watches its properties.
class Client {
 public:
  // Leaves display_ null when Xlib is not usable or the display does not open; callers must check
  // Open before using anything else. Property changes have to be selected for incremental
  // transfers, which are announced by them. The selection events themselves arrive without any
  // mask.
  Client() : x_(XlibCalls::Get()) {
    if (!x_.Usable()) return;
    display_ = x_.Open();
    if (!display_) return;
    window_ = x_.createSimpleWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, 0, 0);
    x_.selectInput(display_, window_, PropertyChangeMask);
    x_.flush(display_);
  }
  // Closing the connection also destroys the window, and the server then drops any selection the
  // window still owned.
  ~Client() {
    if (display_) x_.closeDisplay(display_);
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Open() const { return display_ != nullptr; }
  const XlibCalls& X() const { return x_; }
  Display* D() const { return display_; }
  Window W() const { return window_; }

  Atom Intern(const std::string& name) const {
    // False means the atom is created if it does not exist yet, so a name nobody has used still
    // gives a usable atom.
    return x_.internAtom(display_, name.c_str(), False);
  }
  std::string Name(Atom atom) const {
    // Handled here because 0 is not a real atom. ReadSelectionMultiple compares with this very
    // text to recognise a refused part.
    if (atom == 0L) return "None";
    char* name = x_.getAtomName(display_, atom);
    if (!name) return "?";
    std::string s = name;
    x_.free(name);
    return s;
  }

  // The next event, or false when none came before the deadline (or a
  // wake-up byte arrived on extraFd).
  bool NextEvent(XEvent* event, Clock::time_point deadline, int extraFd = -1) const {
    for (;;) {
      // Xlib may already have read events into its own queue, where poll cannot see them, so the
      // queue is checked before each wait. Events already queued are therefore delivered even when
      // the deadline has passed or a stop byte is waiting.
      if (x_.pending(display_) > 0) {
        x_.nextEvent(display_, event);
        return true;
      }
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {extraFd, POLLIN, 0}};
      // Waits at most 100 ms at a time, then looks at the queue and the deadline again.
      int n = ::poll(fds, extraFd >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left, 100)));
      // The byte is left unread, so the caller can poll the descriptor itself to tell a wake-up
      // from a timeout.
      if (n > 0 && extraFd >= 0 && (fds[1].revents & POLLIN)) return false;
    }
  }

  // Either bytes or items is filled, depending on format. A type of 0 means that the window had no
  // such property.
  struct Property {
    Atom type = 0L;
    int format = 0;
    std::string bytes;        // format 8
    std::vector<long> items;  // formats 16 and 32
  };

  // Reads a property of our window whole, deleting it (which is what asks
  // an INCR sender for its next piece).
  std::optional<Property> Take(Atom property) const {
    Property p;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units: 0x1FFFFFFF of them are 2147483644 bytes, just within
    // a signed 32-bit count. The server deletes the property only when the read leaves nothing
    // over, so asking for everything at once is also what makes the deletion happen.
    if (x_.getWindowProperty(display_, window_, property, 0, 0x1FFFFFFF, True, AnyPropertyType,
                             &p.type, &p.format, &count, &after, &data) != Success)
      return std::nullopt;
    if (data) {
      if (p.format == 8) p.bytes.assign(reinterpret_cast<char*>(data), count);
      if (p.format == 16)
        for (unsigned long i = 0; i < count; ++i)
          p.items.push_back(reinterpret_cast<short*>(data)[i]);
      if (p.format == 32)
        p.items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
      x_.free(data);
    }
    x_.flush(display_);
    return p;
  }

  // Format 8 data is passed on unchanged. Other items become one line each, atoms by name and the
  // rest in decimal, so a target list reads as TARGETS, UTF8_STRING and so on, each followed by a
  // newline. Values takes that form apart again.
  SelectionData AsData(const Property& p) const {
    SelectionData d{Name(p.type), p.bytes};
    if (p.format != 8) {
      bool atoms = p.type == XA_ATOM || p.type == Intern("ATOM_PAIR");
      for (long item : p.items) {
        d.bytes += atoms ? Name(static_cast<Atom>(item)) : std::to_string(item);
        d.bytes += '\n';
      }
    }
    return d;
  }

  // Tells the requestor that its request was answered in property, or
  // refused (None).
  void Reply(const XSelectionRequestEvent& request, Atom property) const {
    // The requestor matches the answer to its request by these fields, so selection, target and
    // time are copied back unchanged.
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = property;
    // With an empty event mask the event goes to the client that created the requestor's window,
    // whatever that client has selected.
    x_.sendEvent(display_, request.requestor, False, NoEventMask, &reply);
    x_.flush(display_);
  }

  // Converts a selection into a property of our window and reads it.
  // Events that are not the answer go to others. A property that holds the
  // request's parameters (MULTIPLE's pairs) is kept; any other is cleared
  // first, so that nothing old is taken for the answer.
  enum class Parameters { Absent, InProperty };
  // Gives nothing when the owner refuses, when a read fails or when the deadline passes; the one
  // deadline covers the whole transfer, not each piece. While waiting, this loop is the only
  // reader of the connection, so a client that also serves selections must pass others or its
  // requests are lost.
  std::optional<SelectionData> Convert(Atom selection, Atom target, Atom property,
                                       Clock::time_point deadline,
                                       const std::function<void(XEvent&)>& others = {},
                                       Parameters parameters = Parameters::Absent) const {
    if (parameters == Parameters::Absent) x_.deleteProperty(display_, window_, property);
    x_.convertSelection(display_, selection, target, property, window_, CurrentTime);
    x_.flush(display_);
    XEvent event;
    for (;;) {
      if (!NextEvent(&event, deadline)) return std::nullopt;
      if (event.type == SelectionNotify && event.xselection.requestor == window_ &&
          event.xselection.selection == selection)
        break;
      if (others) others(event);
    }
    // An answer without a property is the owner's refusal.
    if (event.xselection.property == 0L) return std::nullopt;
    // For an incremental transfer this read also deletes the INCR marker, which tells the owner to
    // send the first piece.
    std::optional<Property> first = Take(property);
    if (!first) return std::nullopt;
    if (first->type != Intern("INCR")) return AsData(*first);
    // Piece after piece, each announced by a new value, until an empty one.
    SelectionData whole;
    for (;;) {
      if (!NextEvent(&event, deadline)) return std::nullopt;
      // Our own deletions raise property events as well; only a new value of the awaited property
      // means that a piece is there.
      if (event.type != PropertyNotify || event.xproperty.window != window_ ||
          event.xproperty.atom != property || event.xproperty.state != PropertyNewValue) {
        if (others && event.type != PropertyNotify) others(event);
        continue;
      }
      std::optional<Property> piece = Take(property);
      if (!piece) return std::nullopt;
      // The empty piece has been deleted by Take like the others, which completes the exchange
      // with the owner. Type and bytes come from the pieces before it.
      if (piece->bytes.empty()) return whole;
      whole.type = Name(piece->type);
      whole.bytes += piece->bytes;
    }
  }

 private:
  const XlibCalls& x_;
  Display* display_ = nullptr;
  Window window_ = 0L;
};

Clock::time_point Deadline(int timeoutMs) {
  return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

// The values of a 32-bit answer (SelectionData gives one a line).
std::vector<std::string> Values(const SelectionData& data) {
  std::vector<std::string> values;
  size_t start = 0;
  // Each value ends with a newline, so the loop needs no step for a remainder: A, newline, B,
  // newline gives A and B, and an empty text gives no values.
  for (size_t end; (end = data.bytes.find('\n', start)) != std::string::npos; start = end + 1)
    values.push_back(data.bytes.substr(start, end - start));
  return values;
}

}  // namespace

std::optional<SelectionData> ReadSelection(const std::string& selection, const std::string& target,
                                           int timeoutMs) {
  Client c;
  if (!c.Open()) return std::nullopt;
  return c.Convert(c.Intern(selection), c.Intern(target), c.Intern("TOLVANE_TEST_READ"),
                   Deadline(timeoutMs));
}

// Two levels of failure: an empty result means the request as a whole failed, while an empty
// element means that one target was refused or brought no data. Elements keep the order of
// targets.
std::optional<std::vector<std::optional<SelectionData>>> ReadSelectionMultiple(
    const std::string& selection, const std::vector<std::string>& targets, int timeoutMs) {
  Client c;
  if (!c.Open()) return std::nullopt;
  // Target and property alternate, so two targets make four atoms, with the properties at 1 and 3.
  // They are longs because Xlib expects format 32 data as an array of longs.
  std::vector<long> pairs;
  for (size_t i = 0; i < targets.size(); ++i) {
    pairs.push_back(static_cast<long>(c.Intern(targets[i])));
    pairs.push_back(static_cast<long>(c.Intern("TOLVANE_TEST_PART_" + std::to_string(i))));
  }
  Atom list = c.Intern("TOLVANE_TEST_MULTIPLE");
  c.X().changeProperty(c.D(), c.W(), list, c.Intern("ATOM_PAIR"), 32, PropModeReplace,
                       reinterpret_cast<unsigned char*>(pairs.data()),
                       static_cast<int>(pairs.size()));
  std::optional<SelectionData> answer =
      c.Convert(c.Intern(selection), c.Intern("MULTIPLE"), list, Deadline(timeoutMs), {},
                Client::Parameters::InProperty);
  if (!answer) return std::nullopt;
  // The owner wrote back the pair list with None for each part it refused;
  // the list comes as atom names, target and property in turn.
  std::vector<std::string> names = Values(*answer);
  // Catches an answer that is not the full pair list, so the indexing below stays in range.
  if (names.size() != 2 * targets.size()) return std::nullopt;
  std::vector<std::optional<SelectionData>> parts;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (names[2 * i + 1] == "None") {
      parts.emplace_back();
      continue;
    }
    std::optional<Client::Property> p = c.Take(c.Intern(names[2 * i + 1]));
    // The owner may name a property without having written it; the read then succeeds with type 0
    // and the part counts as missing.
    if (p && p->type != 0L)
      parts.emplace_back(c.AsData(*p));
    else
      parts.emplace_back();
  }
  return parts;
}

// Lives on the peer thread's stack, so the display connection is opened, used and closed by that
// one thread.
struct ClipboardPeer::Connection {
  Client client;
  Manager manager = Manager::Absent;
  std::string text;  // what it serves while it owns CLIPBOARD
  Atom clipboard = 0L, managerSelection = 0L, saveTargets = 0L, targets = 0L, utf8 = 0L,
       fetched = 0L;
};

// Returns once the thread has claimed its selections or recorded a problem, so a test can use the
// clipboard straight away. If the pipe cannot be made, no thread starts and the destructor only
// has descriptors to look at.
ClipboardPeer::ClipboardPeer(std::optional<std::string> text, Manager manager) {
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) {
    problem_ = "cannot make a pipe";
    return;
  }
  std::promise<void> ready;
  std::future<void> started = ready.get_future();
  // The text is copied into the thread, which outlives this call, but ready is a local of the
  // constructor and must not be touched after set_value.
  thread_ = std::thread([this, text, manager, &ready] {
    Connection c;
    if (!c.client.Open()) {
      problem_ = std::string("the clipboard peer cannot open the display: ") + std::strerror(errno);
      ready.set_value();
      return;
    }
    const Client& x = c.client;
    c.manager = manager;
    c.clipboard = x.Intern("CLIPBOARD");
    c.managerSelection = x.Intern("CLIPBOARD_MANAGER");
    c.saveTargets = x.Intern("SAVE_TARGETS");
    c.targets = x.Intern("TARGETS");
    c.utf8 = x.Intern("UTF8_STRING");
    c.fetched = x.Intern("TOLVANE_TEST_SAVED");
    if (text) {
      c.text = *text;
      x.X().setSelectionOwner(x.D(), c.clipboard, x.W(), CurrentTime);
      // Taking a selection reports no result, so the server is asked who owns it now.
      ownsClipboard_ = x.X().getSelectionOwner(x.D(), c.clipboard) == x.W();
      if (!ownsClipboard_) problem_ = "the clipboard peer could not take CLIPBOARD";
    }
    if (manager != Manager::Absent) {
      // Asked before the peer takes the selection, because afterwards its own window would be the
      // answer.
      if (x.X().getSelectionOwner(x.D(), c.managerSelection) != 0L)
        problem_ = "another clipboard manager runs on this display";
      x.X().setSelectionOwner(x.D(), c.managerSelection, x.W(), CurrentTime);
      if (x.X().getSelectionOwner(x.D(), c.managerSelection) != x.W())
        problem_ = "the clipboard peer could not take CLIPBOARD_MANAGER";
    }
    x.X().flush(x.D());
    ready.set_value();
    XEvent event;
    for (;;) {
      // Wakes up now and then, and at once when asked to stop.
      if (!x.NextEvent(&event, Clock::now() + std::chrono::seconds(1), stopPipe_[0])) {
        // NextEvent returns false both for the one-second timeout and for the stop byte; a poll
        // without waiting tells which it was. Leaving the loop destroys the connection and with it
        // the peer's ownership.
        pollfd stop{stopPipe_[0], POLLIN, 0};
        if (::poll(&stop, 1, 0) > 0) break;
        continue;
      }
      HandleEvent(c, &event);
    }
  });
  started.wait();
}

// The thread is joined before the pipe is closed, since it polls the read end. A stop byte is not
// noticed during Save, so the join can take as long as Save's deadline.
ClipboardPeer::~ClipboardPeer() {
  if (thread_.joinable()) {
    char stop = 1;
    while (::write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : stopPipe_)
    if (fd >= 0) ::close(fd);
}

std::vector<std::string> ClipboardPeer::SavedTargets() const {
  // The peer's thread may replace the list during a save, so the copy is made under the lock.
  std::lock_guard<std::mutex> lock(mutex_);
  return savedTargets_;
}

// Here raw points to an XEvent. Runs on the peer's thread, from its main loop and, during a save,
// from within Convert. A selection request that is not for saving gets a reply in any case, with
// property 0 as the refusal when the peer does not own CLIPBOARD, does not know the target or was
// given no property.
void ClipboardPeer::HandleEvent(Connection& c, const void* raw) {
  const XEvent& event = *static_cast<const XEvent*>(raw);
  const Client& x = c.client;
  if (event.type == SelectionClear && event.xselectionclear.selection == c.clipboard) {
    ownsClipboard_ = false;
    return;
  }
  if (event.type != SelectionRequest) return;
  const XSelectionRequestEvent& request = event.xselectionrequest;
  if (request.selection == c.managerSelection && request.target == c.saveTargets) {
    ++saveRequests_;
    // Save sends the reply itself. In the other modes the request is counted but gets no answer,
    // so the requestor is left waiting.
    if (c.manager == Manager::Saves) Save(c, &request);
    return;
  }
  Atom answered = 0L;
  if (request.selection == c.clipboard && ownsClipboard_ && request.property != 0L) {
    if (request.target == c.targets) {
      long list[] = {static_cast<long>(c.targets), static_cast<long>(c.utf8),
                     static_cast<long>(XA_STRING)};
      x.X().changeProperty(x.D(), request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                           reinterpret_cast<unsigned char*>(list), 3);
      answered = request.property;
    } else if (request.target == c.utf8 || request.target == XA_STRING) {
      x.X().changeProperty(x.D(), request.requestor, request.property, request.target, 8,
                           PropModeReplace, reinterpret_cast<const unsigned char*>(c.text.data()),
                           static_cast<int>(c.text.size()));
      answered = request.property;
    }
  }
  // Sent after the property is written, so the requestor finds the data as soon as it hears of it.
  x.Reply(request, answered);
}

// Here raw points to the save request. The peer reads the owner's target list, then its UTF-8
// text, takes over CLIPBOARD with that text and only then replies. Other formats are noted by name
// but not kept. Both fetches share the five seconds.
void ClipboardPeer::Save(Connection& c, const void* raw) {
  const XSelectionRequestEvent request = *static_cast<const XSelectionRequestEvent*>(raw);
  const Client& x = c.client;
  auto deadline = Clock::now() + std::chrono::seconds(5);
  // Requests that come while it fetches are answered as usual.
  auto others = [&](XEvent& e) {
    // A second save request is dropped here, which keeps Save from being entered again while it
    // runs. Passing on the rest also lets the peer answer its own fetch when it owns CLIPBOARD
    // already.
    if (!(e.type == SelectionRequest && e.xselectionrequest.target == c.saveTargets))
      HandleEvent(c, &e);
  };
  bool saved = false;
  if (std::optional<SelectionData> targets =
          x.Convert(c.clipboard, c.targets, c.fetched, deadline, others)) {
    std::vector<std::string> names = Values(*targets);
    {
      // The lock covers only the assignment, not the waits for the owner. The names are stored
      // even if fetching the text fails afterwards.
      std::lock_guard<std::mutex> lock(mutex_);
      savedTargets_ = names;
    }
    if (std::find(names.begin(), names.end(), "UTF8_STRING") != names.end()) {
      if (std::optional<SelectionData> text =
              x.Convert(c.clipboard, c.utf8, c.fetched, deadline, others)) {
        c.text = text->bytes;
        // Ownership is taken only once the text is held, so a failed fetch leaves the old owner in
        // place.
        x.X().setSelectionOwner(x.D(), c.clipboard, x.W(), CurrentTime);
        ownsClipboard_ = x.X().getSelectionOwner(x.D(), c.clipboard) == x.W();
        saved = ownsClipboard_;
      }
    }
  }
  // Success is reported after the takeover, so a program that exits on this reply leaves its text
  // available from the peer. Every other outcome is answered as a refusal.
  x.Reply(request, saved ? request.property : 0L);
}

}  // namespace gui
