// Stands in for logonsid.exe where a test needs it to give no answer, as the
// program does while its box waits for a person: writes nothing, never ends.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Sleep(INFINITE);
  return 0;
}
