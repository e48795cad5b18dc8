// The program's network client on the fuzz world's application object: its real game session takes
// whatever the client accepts. Frames of 10 ms of the held clock, as the program's loop runs them.
#pragma once

#include <memory>

class clClientNet;

namespace Fuzz {

class ClientGame {
public:
    ClientGame();
    ~ClientGame();
    ClientGame(const ClientGame&) = delete;
    ClientGame& operator=(const ClientGame&) = delete;

    clClientNet& Net() { return *net; }
    // Runs frames until the connection ends, at most `count` of them.
    void Frames(int count);

private:
    std::unique_ptr<clClientNet> net;
};

} // namespace Fuzz
