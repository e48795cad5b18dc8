// The program's two globals, which the interface reaches the engine and the application through.
#include "Game/Client/App/WinMain.h"

wkICore* g_core = nullptr;
clMain* g_main = nullptr;
