// tolvane: the menu. Takes no arguments; reads tolv.ini and tolv.htm beside
// its own executable.
#include <cstdio>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/fltk/FltkToolkit.h"
#include "shell/MainForm.h"

int main() {
  std::string whyNot;
  if (!plat::fltk::InstallFltkSystem(&whyNot)) {
    std::fprintf(stderr, "tolvane: %s\n", whyNot.c_str());
    return 1;
  }
  plat::Application().SetTitle("Tolvane");
  TfmMain form(plat::ProgramFolder());
  plat::Application().SetMainForm(&form);
  form.Show();
  plat::Application().Run();
  return 0;
}
