// A page with 500 form controls (edits, check boxes, radio buttons, lists,
// drop-down lists, text areas, buttons): loading it, laying it out, a full
// repaint, and scrolling by one line. Scrolling must not lay the page out
// again and must show only the controls whose lines are on screen; the
// benchmark stops with an error otherwise.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "document/SectionList.h"
#include "forms/FormControls.h"
#include "viewer/PageView.h"

namespace {

std::string FormPage() {
  std::string page = "<h1>Order form</h1><form action=order.cgi>";
  for (int i = 0; i < 500; ++i) {
    std::string n = std::to_string(i);
    page += "<p>Field " + n + ": ";
    switch (i % 7) {
      case 0: page += "<input name=e" + n + " value=\"text " + n + "\">"; break;
      case 1: page += "<input type=checkbox name=c" + n + " checked>"; break;
      case 2: page += "<input type=radio name=r value=" + n + ">"; break;
      case 3: page += "<select name=s" + n + "><option>one<option selected>two<option>three</select>"; break;
      case 4: page += "<select name=m" + n + " multiple size=3><option>a<option>b<option>c</select>"; break;
      case 5: page += "<textarea name=t" + n + " rows=2 cols=20>line one\nline two</textarea>"; break;
      default: page += "<input type=submit name=b" + n + ">"; break;
    }
    page += "</p>";
  }
  return page + "</form>";
}

struct View : bench::PageWindow {
  View() : PageWindow(Size::Outer) { bench::UseMenuSettings(*view); }
  void Load(const std::string& page) {
    view->ShowDocumentText(page, "");
    system.Render(*form);
  }
  // Controls the last paint showed, and controls showing that it did not
  // paint (left behind by the scroll).
  void CountShown(int& shown, int& strays) {
    shown = strays = 0;
    for (TFormControlObj* placed : view->Document().PlacedControls) {
      auto* control = dynamic_cast<TPageControl*>(placed);
      plat::TControl* platform = control ? control->Platform() : nullptr;
      if (!platform) continue;
      if (control->Shown) ++shown;
      else if (platform->Visible()) ++strays;
    }
  }
};

void BM_LoadAndLayOut(benchmark::State& state) {
  View v;
  std::string page = FormPage();
  for (auto _ : state) v.Load(page);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadAndLayOut)->Unit(benchmark::kMillisecond);

void BM_LayOutAgain(benchmark::State& state) {
  View v;
  v.Load(FormPage());
  int width = 800;
  for (auto _ : state) {
    width = width == 800 ? 790 : 800;
    v.system.Resize(*v.form, width, 600);
    v.system.Render(*v.form);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayOutAgain)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  View v;
  v.Load(FormPage());
  for (auto _ : state) {
    v.view->PaintPanel().Invalidate();
    benchmark::DoNotOptimize(v.system.Render(*v.form).Pixels().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_ScrollOneLine(benchmark::State& state) {
  View v;
  v.Load(FormPage());
  v.view->SetFocus();
  int layouts = v.view->Document().LayoutCount;
  int onPanel = 0, strays = 0, mostOnPanel = 0, anyStrays = 0;
  for (auto _ : state) {
    int key = v.view->VerticalPosition() >= v.view->DocumentHeight - 700 ? plat::Key::Home
                                                                          : plat::Key::Down;
    v.system.PressKey(*v.form, key);
    v.system.Render(*v.form);
    state.PauseTiming();
    v.CountShown(onPanel, strays);
    mostOnPanel = std::max(mostOnPanel, onPanel);
    anyStrays += strays;
    state.ResumeTiming();
  }
  if (v.view->Document().LayoutCount != layouts) state.SkipWithError("scrolling laid the page out");
  if (anyStrays) state.SkipWithError("controls off screen were left showing");
  state.counters["controlsShown"] = mostOnPanel;
  state.counters["controls"] = static_cast<double>(v.view->Document().PlacedControls.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollOneLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
