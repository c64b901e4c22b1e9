#include "tests/gui/PageLayout.h"

#include <unistd.h>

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

std::string SizeArgument(plat::TSize client) {
  return std::to_string(client.Width) + "x" + std::to_string(client.Height);
}

int Int(const JsonValue& value, const char* key) { return static_cast<int>(value[key].Int()); }

}  // namespace

std::optional<plat::TRect> PageLayout::LinkRect(const std::string& address) const {
  const std::string dumped = plat::ToUtf8(address);
  for (const LinkBox& link : links)
    if (link.address == dumped) return link.rect;
  return std::nullopt;
}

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
  });
  return layout;
}

plat::Bitmap RenderPicture(const std::string& page, plat::TSize client) {
  char pattern[] = "/tmp/tolvane-gui-render-XXXXXX.png";
  int fd = ::mkstemps(pattern, 4);
  if (fd < 0) throw std::runtime_error("cannot make a temporary file");
  ::close(fd);
  const std::string png = pattern;
  CommandResult r =
      RunCommand({RenderProgram(), page, "--size", SizeArgument(client), "--png", png}, 30000);
  plat::Bitmap picture;
  std::string error;
  bool read = r.status == 0 && plat::raster::ReadPng(png, &picture, &error);
  std::filesystem::remove(png);
  if (r.status != 0)
    throw std::runtime_error("tolvane-render --png " + page + " ended with status " +
                             std::to_string(r.status));
  if (!read) throw std::runtime_error("cannot read the picture of " + page + ": " + error);
  return picture;
}

}  // namespace gui
