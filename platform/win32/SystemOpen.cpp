// The system's "open" action on Windows: ShellExecute does what the desktop
// does on a double click. No command line is ever put together from the
// names: the file goes to ShellExecute as the file, and a parameter goes to
// the started program as one argument, quoted so that its own start-up code
// reads it back unchanged.
#include "platform/core/SystemOpen.h"

#include <objbase.h>
#include <windows.h>
#include <shellapi.h>

#include "platform/core/Ascii.h"
#include "platform/core/WindowsArgument.h"
#include "platform/win32/Win32Internal.h"

namespace plat {
namespace win32 {

void ShellOpen(const std::string& verb, const std::string& file, const std::string& params,
               const std::string& directory, int showCommand) {
  if (!(verb.empty() || EqualsIgnoreAsciiCase(verb, "open"))) return;
  if (file.empty() || file.find('\0') != std::string::npos) return;
  if (params.find('\0') != std::string::npos || directory.find('\0') != std::string::npos) return;

  // The shell may hand the work to extensions that need COM on this thread.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const std::string arguments = params.empty() ? std::string() : QuoteWindowsArgument(params);
  ::ShellExecuteA(nullptr, verb.empty() ? nullptr : "open", file.c_str(),
                  arguments.empty() ? nullptr : arguments.c_str(),
                  directory.empty() ? nullptr : directory.c_str(), showCommand);
  if (SUCCEEDED(com)) ::CoUninitialize();
}

}  // namespace win32

void SystemOpen(const std::string& verb, const std::string& file, const std::string& params,
                const std::string& directory) {
  win32::ShellOpen(verb, file, params, directory, SW_SHOWNORMAL);
}

}  // namespace plat
