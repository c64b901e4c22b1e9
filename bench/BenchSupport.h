#pragma once
// The window the benchmarks drive: a headless form of 800 x 600 pixels with
// one page view filling it, shown and with its posted work done.

#include <memory>

#include "platform/core/Form.h"
#include "platform/headless/HeadlessToolkit.h"
#include "viewer/PageView.h"

namespace bench {

struct PageWindow {
  // Whether the 800 x 600 pixels are the client area or the whole window
  // with its frame (the menu's own window is sized by its outer bounds).
  enum class Size { Client, Outer };

  explicit PageWindow(Size size = Size::Client);

  plat::headless::HeadlessSystem& system;
  std::unique_ptr<plat::TForm> form;
  std::unique_ptr<TPageView> view;
};

// The page settings the menu gives its viewer: Arial 10 and a vertical
// scroll bar, so timings see the text and scrolling of a real menu.
void UseMenuSettings(TPageView& view);

}  // namespace bench
