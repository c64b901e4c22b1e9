/*
 * Gets a page's geometry and picture by running tolvane-render as a child process. RenderLayout
 * asks it for a JSON dump and flattens the links of each block into one list of boxes, moved from
 * panel-relative to window-client coordinates; LinkRect and LinkPoint then search that list.
 * RenderPicture has the program write a PNG to a temporary file and loads it. Both pass the same
 * page and size arguments, so a layout and a picture made for equal inputs can be compared pixel
 * for pixel.
 */
#include "tests/gui/PageLayout.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/core/CodePage.h"
#include "platform/raster/PngWriter.h"
#include "tests/support/DumpBlocks.h"
#include "tests/support/JsonValue.h"
#include "tests/gui/GuiHarness.h"

namespace gui {
namespace {

using testing_support::JsonValue;

std::string RenderProgram() {
  std::string program = std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-render";
  if (!std::filesystem::exists(program))
    throw std::runtime_error(program + " is not built (build the tolvane-render target)");
  return program;
}

// Width and height joined by an x: 640 by 420 becomes 640x420.
std::string SizeArgument(plat::TSize client) {
  return std::to_string(client.Width) + "x" + std::to_string(client.Height);
}

int Int(const JsonValue& value, const char* key) { return static_cast<int>(value[key].Int()); }

}  // namespace

// Addresses in links are UTF-8 as dumped, so the argument is converted before comparing; without
// that an address with non-ASCII letters would never match.
std::optional<plat::TRect> PageLayout::LinkRect(const std::string& address) const {
  const std::string dumped = plat::ToUtf8(address);
  for (const LinkBox& link : links)
    if (link.address == dumped) return link.rect;
  return std::nullopt;
}

// Right and Bottom lie one past the box, and the halves round down: a box from 10 to 31 gives 20,
// which is inside it.
std::optional<plat::TPoint> PageLayout::LinkPoint(const std::string& address) const {
  std::optional<plat::TRect> rect = LinkRect(address);
  if (!rect) return std::nullopt;
  return plat::TPoint{(rect->Left + rect->Right) / 2, (rect->Top + rect->Bottom) / 2};
}

PageLayout RenderLayout(const std::string& page, plat::TSize client) {
  CommandResult r =
      RunCommand({RenderProgram(), page, "--size", SizeArgument(client), "--json", "-"}, 30000);
  if (r.status != 0)
    throw std::runtime_error("tolvane-render --json " + page + " ended with status " +
                             std::to_string(r.status));
  JsonValue dump = JsonValue::Parse(r.output);
  const JsonValue& panel = dump["page"]["panel"];
  PageLayout layout;
  // Set before the blocks are walked, because the callback adds the panel's corner to every box it
  // stores.
  layout.panel = plat::TRect::FromSize(Int(panel, "left"), Int(panel, "top"), Int(panel, "width"),
                                       Int(panel, "height"));
  layout.documentHeight = Int(dump["page"], "height");
  testing_support::ForEachBlock(dump["blocks"], [&](const JsonValue& block) {
    if (block.Has("links"))
      for (const JsonValue& link : block["links"].Items())
        layout.links.push_back(
            {link["address"].Str(), plat::TRect::FromSize(layout.panel.Left + Int(link, "left"),
                                                          layout.panel.Top + Int(link, "top"),
                                                          Int(link, "width"), Int(link, "height"))});
    // A linked picture is a link box of its own, after the text links.
    if (block.Has("images"))
      for (const JsonValue& image : block["images"].Items())
        if (!image["link"].Str().empty())
          layout.links.push_back(
              {image["link"].Str(), plat::TRect::FromSize(layout.panel.Left + Int(image, "left"),
                                                          layout.panel.Top + Int(image, "top"),
                                                          Int(image, "width"), Int(image, "height"))});
    // Rectangle and circle areas of picture maps, by their bounding boxes.
    if (block.Has("images"))
      for (const JsonValue& image : block["images"].Items()) {
        if (!image.Has("areas")) continue;
        for (const JsonValue& area : image["areas"].Items()) {
          const JsonValue& c = area["coords"];
          plat::TRect box;
          if (area["shape"].Str() == "rect") {
            int x1 = int(c[0].Int()), y1 = int(c[1].Int()), x2 = int(c[2].Int()),
                y2 = int(c[3].Int());
            // The two corners may come in either order, and both belong to the area, hence the 1
            // added for the exclusive right and bottom edges: coords 30,5,10,25 give the box
            // 10,5,31,26.
            box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
          } else if (area["shape"].Str() == "circle" && c[2].Int() >= 0) {
            // A circle is centre x, centre y and radius: x 20 with radius 5 spans 15 up to 26
            // exclusive, whose middle is 20 again.
            int r = int(c[2].Int());
            box = plat::TRect::FromSize(int(c[0].Int()) - r, int(c[1].Int()) - r, 2 * r + 1,
                                        2 * r + 1);
          } else {
            // Other shapes, and circles with a negative radius, get no box, so LinkRect cannot
            // find an address through them.
            continue;
          }
          if (area["address"].Str().empty()) continue;
          // Area coordinates count from the picture's corner and the picture's from the panel's,
          // so both offsets are added.
          int left = layout.panel.Left + Int(image, "left"), top = layout.panel.Top + Int(image, "top");
          layout.links.push_back({area["address"].Str(),
                                  plat::TRect{left + box.Left, top + box.Top, left + box.Right,
                                              top + box.Bottom}});
        }
      }
  });
  return layout;
}

plat::Bitmap RenderPicture(const std::string& page, plat::TSize client) {
  char pattern[] = "/tmp/tolvane-gui-render-XXXXXX.png";
  // The 4 is the length of the .png suffix, which stays while the X's before it are replaced. The
  // call also creates and opens the file; only its name is needed here.
  int fd = ::mkstemps(pattern, 4);
  if (fd < 0) throw std::runtime_error("cannot make a temporary file");
  ::close(fd);
  const std::string png = pattern;
  CommandResult r =
      RunCommand({RenderProgram(), page, "--size", SizeArgument(client), "--png", png}, 30000);
  plat::Bitmap picture;
  std::string error;
  bool read = r.status == 0 && plat::raster::ReadPng(png, &picture, &error);
  // Removed before either check below can throw, so a failed run or an unreadable picture leaves
  // no file behind.
  std::filesystem::remove(png);
  if (r.status != 0)
    throw std::runtime_error("tolvane-render --png " + page + " ended with status " +
                             std::to_string(r.status));
  if (!read) throw std::runtime_error("cannot read the picture of " + page + ": " + error);
  return picture;
}

}  // namespace gui
