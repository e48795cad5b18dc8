/*
 * Translates key numbers to names and back by searching one constant table, so both directions
 * agree.
 */
#include "Platform/Online/Keys.h"

#include <iterator>

namespace Platform::Online {
namespace {

struct KeyEntry {
    int number;
    std::string_view name;
};

constexpr KeyEntry kKeys[] = {
    {KeyHostName, "hostname"},
    {KeyGameVersion, "gamever"},
    {KeyHostPort, "hostport"},
    {KeyMapName, "mapname"},
    {KeyNumPlayers, "numplayers"},
    {KeyMaxPlayers, "maxplayers"},
    {KeyGameMode, "gamemode"},
    {KeyTimeLimit, "timelimit"},
    {KeyPlayer, "player_"},
    {KeyPing, "ping_"},
    {KeyTeam, "team_"},
};

} // namespace

// The view points into a string literal and stays valid for the whole run.
std::string_view KeyName(int key) {
    for (const KeyEntry& entry : kKeys)
        if (entry.number == key)
            return entry.name;
    return {};
}

// The match is exact: "player_" gives 21, while "player" gives 0, which is no key's number.
int KeyNumber(std::string_view name) {
    for (const KeyEntry& entry : kKeys)
        if (entry.name == name)
            return entry.number;
    return 0;
}

} // namespace Platform::Online
