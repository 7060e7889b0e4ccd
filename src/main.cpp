#include <windows.h>

#include "report.h"

// The command line and the other arguments are ignored: the program takes no
// options of any kind.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return ReportLogonSid() ? 0 : 1;
}
