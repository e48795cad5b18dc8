// The keys that a listed game answers, by the kit's standard numbers. A game's answer and a browser's
// server record carry values by number; the names are what a record is searched by.
#pragma once

#include <string_view>

namespace Platform::Online {

enum Key : int {
    KeyHostName = 1,
    KeyGameVersion = 3,
    KeyHostPort = 4,
    KeyMapName = 5,
    KeyNumPlayers = 8,
    KeyMaxPlayers = 10,
    KeyGameMode = 11,
    KeyTimeLimit = 16,
    // Player keys: their names end in "_" and are asked per player index.
    KeyPlayer = 21,
    KeyPing = 24,
    KeyTeam = 25,
};

// "hostname", "player_" and so on; empty for a number the kit does not know.
std::string_view KeyName(int key);
// The number of a known name, else 0.
int KeyNumber(std::string_view name);

} // namespace Platform::Online
