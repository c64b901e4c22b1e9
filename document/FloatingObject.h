#pragma once
// What the float manager needs to know about an object that floats at a
// side of its column (an image with ALIGN=LEFT or RIGHT). The object keeps
// its own size and spacing; the manager tells it where it goes.

enum class TFloatSide { None, Left, Right };

class TFloatingObject {
 public:
  virtual ~TFloatingObject() = default;
  virtual int FloatWidth() const = 0;
  virtual int FloatHeight() const = 0;
  // Space kept clear to the side of the object, between it and the text.
  virtual int HSpace() const = 0;
  // Space kept clear above and below the object.
  virtual int VSpace() const = 0;
  virtual TFloatSide FloatSide() const = 0;
  // X of the object's left side, relative to the left of the column the
  // float manager was laid out for (layout runs with the column's left at
  // 0, so painting adds the cell's X).
  virtual void SetIndent(int indent) = 0;
};
