#pragma once
// TRunStyle: the inline state a page builder keeps while it appends text,
// which every new text block and font run of the document takes on: the
// styles forced by B, I, U, S and their kin, and the sub/superscript shift.
// The builder owns it; the document only reads it (and starts each block in
// normal position).

#include <cstdint>

struct TRunStyle {
  // Styles forced by B, I, U, S and their kin; new runs take them.
  uint8_t StyleFlags = 0;
  // 0 normal, 1 subscript, 2 superscript; a new text block resets it.
  uint8_t SubSup = 0;
};
