// tolvane: the menu. Takes no arguments; reads tolv.ini and tolv.htm beside
// its own executable.
#include <cstdio>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "shell/MainForm.h"
#ifdef _WIN32
#include "platform/win32/Win32Toolkit.h"
#else
#include "platform/fltk/FltkToolkit.h"
#endif

namespace {

// The toolkit is chosen when the program is built; on false, main prints what whyNot holds and
// ends with status 1.
bool InstallDesktop(std::string* whyNot) {
#ifdef _WIN32
  return plat::win32::InstallWin32System(whyNot);
#else
  return plat::fltk::InstallFltkSystem(whyNot);
#endif
}

}  // namespace

int main() {
  std::string whyNot;
  if (!InstallDesktop(&whyNot)) {
    std::fprintf(stderr, "tolvane: %s\n", whyNot.c_str());
    return 1;
  }
  plat::Application().SetTitle("Tolvane");
  // The form lives on main's stack, so the pointer registered below stays valid until Run has
  // returned.
  TfmMain form(plat::ProgramFolder());
  plat::Application().SetMainForm(&form);
  form.Show();
  plat::Application().Run();
  return 0;
}
