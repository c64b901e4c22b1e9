#pragma once
// Where the menu draws a page, asked of tolvane-render: the same program
// drawn headless at the live window's client size, with the disc's own
// tolv.ini. Tests click links where the layout puts them and compare the
// live window with the picture it draws, never with guessed pixels.
//
// Failures (the program missing, a page it cannot open, output it cannot
// read) throw std::runtime_error with the reason; a test reports that as
// its failure.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Bitmap.h"
#include "platform/core/Geometry.h"

namespace gui {

// A stretch of linked text, or a linked picture.
struct LinkBox {
  std::string address;  // as the layout dump gives it (UTF-8)
  plat::TRect rect;     // window-client coordinates with the view at the top
};

struct PageLayout {
  plat::TRect panel;  // the viewer's paint panel in the window's client area
  int documentHeight = 0;
  std::vector<LinkBox> links;

  // The first box of a link to address (as the page holds it, in the ANSI
  // code page); empty when the page draws no such link.
  std::optional<plat::TRect> LinkRect(const std::string& address) const;
  // The middle of that box.
  std::optional<plat::TPoint> LinkPoint(const std::string& address) const;
};

// The layout of a page (a file of the disc folder) in a window whose client
// area has this size.
PageLayout RenderLayout(const std::string& page, plat::TSize client);

// The window tolvane-render draws for the page at that client size.
plat::Bitmap RenderPicture(const std::string& page, plat::TSize client);

}  // namespace gui
