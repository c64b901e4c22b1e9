#pragma once
// The pictures every image shares: the pending picture (a globe, shown
// while pictures are off or one is still to come), the broken picture (a
// yellow rounded square with a black exclamation mark, shown when a picture
// cannot be had) and the broken picture's mask. All 16 x 16, drawn in code
// the first time they are asked for, and kept for the life of the program.

#include "platform/core/Bitmap.h"

const plat::Bitmap& PendingPicture();
const plat::Bitmap& BrokenPicture();
// Black inside the rounded square, white (transparent) around it.
const plat::MaskBitmap& BrokenMask();
