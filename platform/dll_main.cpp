#ifdef _WIN32

#include <windows.h>

// Static initialisers do all that is needed at load, and their destructors all that is needed at unload.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD /*reason*/, LPVOID /*reserved*/) { return TRUE; }

#endif
