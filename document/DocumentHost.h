#pragma once
// TDocumentHost: everything a document asks of the program that shows it.
// The viewer implements it; a document without a host (tests, benchmarks)
// repaints nothing, reports nothing, takes no scripts, reads pictures by
// the names as written, animates nothing and submits no forms.

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class TControl;
}
class TFormControlObj;

// A form sent by its submit button, an image input or Enter in an edit box.
struct TFormSubmission {
  std::string Action, Target, EncType, Method;
  // "name=value" lines, names and values as typed.
  std::vector<std::string> Results;
};

#include "platform/core/Geometry.h"

class TDocumentHost {
 public:
  virtual ~TDocumentHost() = default;

  // What is drawn changed (hover, selection): repaint the document's area.
  virtual void RepaintDocument() = 0;
  // The page background colour changed.
  virtual void DocumentBackgroundChanged() = 0;
  // A block could not be laid out and was left out; the rest of the page is
  // still shown. The host decides how the user hears of it.
  virtual void ReportLayoutError(const std::string& message) = 0;
  // Whether SCRIPT bodies are handed over (otherwise they are skipped).
  virtual bool TakesScripts() const = 0;
  virtual void RunScript(const std::string& name, const std::string& language,
                         const std::string& script) = 0;

  // Pictures. A host that answers image requests hands over every picture
  // itself (the document then reads no picture file): its bytes, or null
  // for none, with pending set when it comes later. Otherwise the page's
  // picture names are made full file names by the host's link name rule.
  virtual bool AnswersImageRequests() const = 0;
  virtual const std::string* RequestImage(const std::string& name, bool& pending) = 0;
  virtual std::string ExpandImageName(const std::string& name) = 0;

  // Animations: the millisecond clock they run on, a repaint of the
  // surface rectangle a new frame covers, and the timer that calls the
  // document's AnimationTick every intervalMs (0 stops it).
  virtual uint32_t AnimationClock() = 0;
  virtual void RepaintDocumentRect(const plat::TRect& rect) = 0;
  virtual void SetAnimationTimer(int intervalMs) = 0;

  // Forms. The control the page's form controls live on; null keeps them parentless
  // (they still hold and report their state).
  virtual plat::TControl* ControlParent() { return nullptr; }
  // Whether submissions are wanted; when not, no result list is made.
  virtual bool TakesSubmissions() const { return false; }
  virtual void SubmitForm(TFormSubmission submission) { (void)submission; }
  virtual void ObjectClicked(TFormControlObj* control, const std::string& onClick) {
    (void)control, (void)onClick;
  }
  // A control got the keyboard focus: its line should be on screen.
  virtual void ScrollControlIntoView(int documentY) { (void)documentY; }
};
