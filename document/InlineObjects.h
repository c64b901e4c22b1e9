#pragma once
// What a text block needs from the objects that stand in its text: images
// (inline or floating) and form controls. The block keeps a marker
// character where each stands (4 or 7 for an image, 2 or 6 for a control)
// and asks the object for its size, alignment and drawing; the image and
// form subsystems provide the objects.

#include <string>
#include <vector>

#include "document/FloatingObject.h"
#include "platform/core/Canvas.h"

class TFontObj;
class TFormControlObj;
class TCell;
class TUrlTarget;

// How an image stands in its line.
enum class TImageAlign { Top, Middle, Bottom, Left, Right };

class TImageObj : public TFloatingObject {
 public:
  ~TImageObj() override = default;

  virtual TImageAlign Align() const = 0;
  virtual int ObjWidth() const = 0;
  virtual int ObjHeight() const = 0;
  // The width is a percentage of the column.
  virtual bool PercentWidth() const = 0;
  // Settles the size for the width available and the run the image is in.
  virtual void SetSizeFor(int availWidth, TFontObj* run) = 0;
  // Draws with x (surface) as the left edge; topReference (the line's or the
  // text's top) and baseline are document Ys, drawn scrollY higher. Records
  // where it was drawn, for hit tests.
  virtual void Draw(plat::Canvas& canvas, int x, int topReference, int baseline, int scrollY) = 0;
  // Document-coordinate hit test against where it was last drawn.
  virtual bool HitTest(int x, int documentY, int& imageX, int& imageY) const = 0;
  // The client-side map the image names (USEMAP); HasClientMap tells
  // whether it names one at all (the name may be empty).
  virtual std::string MapName() const { return {}; }
  virtual bool HasClientMap() const { return false; }
  virtual bool IsMap() const { return false; }
  // The mouse entered (on) or left the image: pictures that change or play
  // only under the mouse do so.
  virtual void SetHovered(bool) {}

  TFloatSide FloatSide() const override {
    switch (Align()) {
      case TImageAlign::Left: return TFloatSide::Left;
      case TImageAlign::Right: return TFloatSide::Right;
      default: return TFloatSide::None;
    }
  }
  int FloatWidth() const override { return ObjWidth(); }
  int FloatHeight() const override { return ObjHeight(); }
  void SetIndent(int indent) override { Indent = indent; }
  bool Floating() const { return FloatSide() != TFloatSide::None; }

  // Buffer index of the image's marker in its block.
  int Pos = 0;
  // The image input the picture stands for (INPUT TYPE=image), or null.
  TFormControlObj* InputControl = nullptr;
  // X relative to the column's left limit, for floating images.
  int Indent = 0;
  TCell* HostCell = nullptr;
};

// What the layout dump reports of a form control.
struct TControlFacts {
  std::string Kind;
  std::string Name;
  std::string Value;
  bool Checked = false;
  // Selected rows of a list or drop-down list.
  std::vector<int> Selected;
};

// A form control in the text (its platform control is drawn by the toolkit).
class TFormControlObj {
 public:
  virtual ~TFormControlObj() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Stands on the baseline (edits, buttons) rather than on the line bottom.
  virtual bool OnBaseline() const { return true; }
  // Moves the platform control to a point of the paint panel and shows it.
  virtual void Show(int x, int y) = 0;
  // Takes the platform control out of sight (its line is not on screen).
  virtual void Hide() {}
  // Settles the size before layout, measured with the canvas.
  virtual void SizeForCanvas(plat::Canvas&) {}
  // Where the platform control stands on the paint panel.
  virtual plat::TRect ShownBounds() const { return {}; }
  virtual TControlFacts Facts() const { return {}; }
  // The picture of an image input was clicked at (x, y) of the picture.
  virtual void ImageClicked(int x, int y) { (void)x, (void)y; }

  int Pos = 0;
  // Document Y of the line it stands on (to scroll it into view).
  int DocumentY = 0;
  bool Shown = false;
};

// A form of the page; the document owns its forms, the forms their controls.
class TDocumentForm {
 public:
  virtual ~TDocumentForm() = default;
};
