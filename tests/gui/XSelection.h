#pragma once
// Other programs on the desktop, as far as the clipboard goes: a reader
// that asks the clipboard's owner for one form of its text (or several at
// once), and a peer that owns the clipboard or plays the desktop's
// clipboard manager. Each talks to the X server over a connection of its
// own, as a separate program would. Every wait is bounded.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/gui/GuiHarness.h"

namespace gui {

struct SelectionData {
  std::string type;   // the answer's property type by name ("UTF8_STRING" ...)
  std::string bytes;  // 8-bit data as sent; 32-bit data as text, one value a
                      // line (atom names for ATOM and ATOM_PAIR, numbers
                      // otherwise)
};

// Asks the owner of a selection ("CLIPBOARD") for one target and reads the
// answer, following an incremental (INCR) transfer to its end. Empty when
// nobody owns the selection, the owner refuses, or the answer does not
// come within timeoutMs.
std::optional<SelectionData> ReadSelection(const std::string& selection, const std::string& target,
                                           int timeoutMs = kTimeoutMs);

// Asks for several targets in one MULTIPLE request: one entry per target,
// empty for each the owner refused. Empty as a whole when the request was
// refused or not answered.
std::optional<std::vector<std::optional<SelectionData>>> ReadSelectionMultiple(
    const std::string& selection, const std::vector<std::string>& targets,
    int timeoutMs = kTimeoutMs);

// A second program, run on a thread of the test until destroyed.
class ClipboardPeer {
 public:
  enum class Manager {
    Absent,  // plays no manager
    Saves,   // owns CLIPBOARD_MANAGER; asked to save (SAVE_TARGETS), it
             // fetches TARGETS and UTF8_STRING from the clipboard's owner,
             // takes CLIPBOARD and serves the saved text, then answers
    Silent,  // owns CLIPBOARD_MANAGER and never answers
  };

  // text: put on the clipboard now, served as UTF8_STRING and STRING; none
  // leaves the clipboard alone.
  ClipboardPeer(std::optional<std::string> text, Manager manager);
  ~ClipboardPeer();
  ClipboardPeer(const ClipboardPeer&) = delete;
  ClipboardPeer& operator=(const ClipboardPeer&) = delete;

  // Empty when the peer runs and holds what it was asked to; else why not.
  const std::string& Problem() const { return problem_; }
  // Whether it owns CLIPBOARD now (false once another program took it).
  bool OwnsClipboard() const { return ownsClipboard_; }
  // The SAVE_TARGETS requests it has had.
  int SaveRequests() const { return saveRequests_; }
  // The targets the clipboard's owner listed when the peer saved it.
  std::vector<std::string> SavedTargets() const;

 private:
  struct Connection;
  void HandleEvent(Connection& c, const void* event);
  void Save(Connection& c, const void* request);

  std::string problem_;
  std::atomic<bool> ownsClipboard_{false};
  std::atomic<int> saveRequests_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> savedTargets_;
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace gui
