// Feeds arbitrary bytes to the viewer as a page: parse, build, first
// layout, a paint of the whole window into a bitmap, then a layout and a
// paint at another width, as when the user resizes the window. Include
// comments, scripts and sounds have handlers, so those paths run too.
// Besides the sanitizers, it checks that every block was laid out where the
// blocks above it end.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/Section.h"
#include "document/SectionList.h"
#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/headless/HeadlessToolkit.h"
#include "viewer/PageView.h"

namespace {

struct Window {
  Window() : system(plat::headless::HeadlessSystem::Install()) {
    form = std::make_unique<plat::TForm>();
    form->SetClientSize(320, 240);
    view = std::make_unique<TPageView>(form.get());
    view->SetAlign(plat::TAlign::alClient);
    view->OnInclude = [](TPageView*, const std::string& command, std::vector<std::string> params,
                         std::string& text) {
      if (command == "include")
        text = "<b>included</b> <ul><li>item</ul> &amp; text";
      else if (command == "open")
        text = "<pre><font size=7><a href=x>";
      else if (!params.empty())
        text = params.front();
    };
    view->SetOnScript(
        [](TPageView*, const std::string&, const std::string&, const std::string&) {});
    view->OnSoundRequest = [](TPageView*, const std::string&, int, bool) {};
    view->OnMeta = [](TPageView*, const std::string&, const std::string&, const std::string&) {};
    form->Show();
  }

  plat::headless::HeadlessSystem& system;
  std::unique_ptr<plat::TForm> form;
  std::unique_ptr<TPageView> view;
};

void CheckBlocks(TSectionList& document) {
  int y = document.TopY;
  for (TSectionBase* block : document) {
    if (block->BlockHeight < 0) std::abort();
    if (dynamic_cast<TSection*>(block) && block->TopY != y) std::abort();
    y += block->BlockHeight;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Window window;
  std::string page(reinterpret_cast<const char*>(data), size);
  window.system.Resize(*window.form, 320, 240);
  window.view->ShowDocumentText(page, "");
  window.system.RenderFresh(*window.form);
  CheckBlocks(window.view->Document());
  window.system.Resize(*window.form, 97, 400);
  window.view->ScrollToY(window.view->DocumentHeight / 2);
  window.system.RenderFresh(*window.form);
  CheckBlocks(window.view->Document());
  // Boxes (a table the layout gives up) pile up otherwise.
  window.system.boxes.clear();
  return 0;
}
