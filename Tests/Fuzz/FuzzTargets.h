// The entry functions of the fuzzers: each takes one input, hands it to the real code the way it comes
// from outside, and returns 0. A fault shows as a crash or a sanitizer report, never as a result. The
// fuzzers call one each; the replay test calls each on every input kept in Inputs/<name>/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

// A client's bytes to the server. The first byte picks the state that the connection has reached
// before they come (its value modulo 5: 0 connected, 1 version checked, 2 clock synchronised, 3 lobby,
// 4 in game), and for the game whether it is a local one (9, 19 ...) or one with a lobby (4, 14 ...).
int ClientToServer(const uint8_t* data, size_t size);
// A server's bytes to the program's network client and its game session, from the first byte on.
int ServerToClient(const uint8_t* data, size_t size);
// A replay file played by the program's network client.
int ReplayFile(const uint8_t* data, size_t size);
// A saved game resumed by the server.
int SavedGame(const uint8_t* data, size_t size);
// A mission script: the first byte picks the form (even: the test map's ".crs" text, odd: the global
// XML script); a server loads it and runs a few ticks of a game.
int MissionScript(const uint8_t* data, size_t size);
// A map or catalogue file: the first byte picks which (see DataFileTarget.cpp).
int DataFile(const uint8_t* data, size_t size);
// A datagram of the game listing: the first byte picks the reader (even: a hosted game's reporter, odd:
// the program's game list, see QueryTarget.cpp).
int Query(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    Entry entry;
};

inline constexpr Target kTargets[] = {
    {"client_to_server", ClientToServer},
    {"server_to_client", ServerToClient},
    {"replay", ReplayFile},
    {"saved_game", SavedGame},
    {"script", MissionScript},
    {"data_file", DataFile},
    {"query", Query},
};

} // namespace Fuzz
