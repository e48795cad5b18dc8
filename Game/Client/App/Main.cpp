// The process entry, which hands the arguments over to WinMain as one command line.
#include "Game/Client/App/WinMain.h"

#include <string>

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(commandLine);
}
