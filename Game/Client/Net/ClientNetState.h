// Where the program's network client stands on its way from the connect into a running game, and why
// its connection ended.
#pragma once

#include <cstdint>

enum class ClientNetState : int32_t {
    AwaitingVersion = 0, // the hello is sent; waiting for the server's
    SyncingClock = 1,    // ten clock rounds
    LoggingIn = 2,       // the login request is sent, or a replay starts here
    InLobby = 3,         // lobby and level loading
    InGame = 4,          // running game: world packets wait for the tick
    Saving = 5,          // the server writes a saved game
};

// The server sends 1, 2, 3, 5, 8, 10 and 11 in PackDisconnect; the program sets the others itself.
enum class clDisconnectReason : uint8_t {
    None = 0,           // also: left by the user
    ServerFull = 2,     // the server had no free player slot
    ReceiveFailed = 6,  // receive failure, unprocessable packet or a read beyond a packet
    MapMismatch = 7,    // the map files differ from the server's
    WrongPassword = 8,  // the server refused the join password
    GameOver = 9,       // regular end of the game; nothing is shown for it
    ServerMessage = 10, // the server's own text comes with it
    LastKnown = 11,     // reasons above have no text
};
