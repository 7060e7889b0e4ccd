// Stands in for logonsid.exe where a test needs its failure: writes nothing
// and exits with status 1, as the program does once its box is dismissed.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return 1;
}
