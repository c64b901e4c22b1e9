#pragma once
// Where things are drawn in a headless viewer, so tests click what a person
// would click: computed from the laid-out and painted document, never from
// guessed pixels.

#include <optional>
#include <string>

#include "platform/core/Geometry.h"

class TPageView;

namespace testing_support {

// The window-client point a little inside the first piece of text that
// links to address (the page must have been painted). Empty when no such
// link is drawn.
std::optional<plat::TPoint> LinkPoint(TPageView& view, const std::string& address);
// The window-client point a little inside the character at a caret
// position of a text block.
std::optional<plat::TPoint> CharPoint(TPageView& view, int position);
// The same on the right half of the character, one pixel inside its right
// edge: the caret there rounds to the position after it.
std::optional<plat::TPoint> CharRightHalfPoint(TPageView& view, int position);

}  // namespace testing_support
