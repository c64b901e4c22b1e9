/*
 * Installs the headless system, then builds and shows the 800 x 600 window and, separately, gives
 * a view the menu's settings.
 */
#include "bench/BenchSupport.h"

#include "platform/core/Application.h"

namespace bench {

PageWindow::PageWindow(Size size) : system(plat::headless::HeadlessSystem::Install()) {
  plat::Application().SetTitle("Tolvane");
  form = std::make_unique<plat::TForm>();
  if (size == Size::Outer)
    form->SetOuterBounds(0, 0, 800, 600);
  else
    form->SetClientSize(800, 600);
  view = std::make_unique<TPageView>(form.get());
  view->SetAlign(plat::TAlign::alClient);
  form->Show();
  // Runs what showing posted, so none of it is left for a timed loop.
  system.RunPosted();
}

void UseMenuSettings(TPageView& view) {
  view.SetDefFontName("Arial");
  view.SetDefFontSize(10);
  view.SetScrollBars(TScrollStyle::ssVertical);
}

}  // namespace bench
