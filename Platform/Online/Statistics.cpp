/*
 * Gathers a game's values in maps and turns them into text when SendFinal is called. Open has to
 * succeed before NewGame, which marks a game as present just on an open connection; without a
 * game, the calls that add or set values do nothing. SendFinal leaves the game in place, so
 * calling it twice appends two blocks.
 */
#include "Platform/Online/Statistics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace Platform::Online {
namespace {

// One line per value: a line break in a name cannot start a line of its own.
std::string OneLine(const std::string& text) {
    std::string line = text;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would compare
    // as negative and be blanked.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return line;
}

std::string UtcTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

} // namespace

bool StatsConnection::Open(const std::filesystem::path& path, const std::string& game,
                           const std::string& key) {
    // Cleared first, so a failed attempt to reopen leaves the connection closed.
    open = false;
    if (path.empty() || game.empty())
        return false;
    // Append mode creates a missing file and shows that it can be written, without touching what
    // it holds.
    std::ofstream probe(path, std::ios::app | std::ios::binary);
    if (!probe)
        return false;
    file = path;
    gameName = game;
    secretKey = key;
    open = true;
    return true;
}

void StatsConnection::NewGame() {
    FreeGame();
    hasGame = open;
}

void StatsConnection::FreeGame() {
    hasGame = false;
    teams.clear();
    players.clear();
    serverValues.clear();
}

void StatsConnection::AddTeam(int id, const std::string& name) {
    if (hasGame)
        teams[id] = name;
}

void StatsConnection::AddPlayer(int id, const std::string& name) {
    // Adding an id again replaces the player and drops the values kept so far, so it is no way to
    // rename one.
    if (hasGame)
        players[id] = {name, {}};
}

void StatsConnection::RemovePlayer(int id) {
    players.erase(id);
}

void StatsConnection::SetServerValue(const std::string& key, const std::string& value) {
    if (hasGame)
        serverValues[key] = value;
}

void StatsConnection::SetPlayerValue(int id, const std::string& key, const std::string& value) {
    // An unknown id is ignored, so AddPlayer comes first. This also covers the case of no game,
    // since FreeGame empties `players`.
    if (auto player = players.find(id); player != players.end())
        player->second.values[key] = value;
}

void StatsConnection::SetPlayerValue(int id, const std::string& key, int value) {
    SetPlayerValue(id, key, std::to_string(value));
}

void StatsConnection::SetPlayerValue(int id, const std::string& key, double value) {
    char text[32];
    // Three decimals at all times: 0.5 is kept as "0.500".
    std::snprintf(text, sizeof text, "%.3f", value);
    SetPlayerValue(id, key, std::string(text));
}

std::string StatsConnection::GetPlayerValue(int id, const std::string& key) const {
    if (auto player = players.find(id); player != players.end())
        if (auto value = player->second.values.find(key); value != player->second.values.end())
            return value->second;
    return {};
}

std::string StatsConnection::GetServerValue(const std::string& key) const {
    auto value = serverValues.find(key);
    return value != serverValues.end() ? value->second : std::string();
}

bool StatsConnection::SendFinal() {
    if (!open || !hasGame)
        return false;
    std::ostringstream report;
    report << "[game " << OneLine(gameName) << "] " << UtcTime() << "\n";
    for (const auto& [key, value] : serverValues)
        report << OneLine(key) << "=" << OneLine(value) << "\n";
    for (const auto& [id, name] : teams)
        report << "team " << id << "=" << OneLine(name) << "\n";
    // Player 1 named Ann with killed at 12 gives "player 1=Ann" and then "player 1 killed=12". The
    // maps order the lines by id and key, whatever the order of the calls.
    for (const auto& [id, player] : players) {
        report << "player " << id << "=" << OneLine(player.name) << "\n";
        for (const auto& [key, value] : player.values)
            report << "player " << id << " " << OneLine(key) << "=" << OneLine(value) << "\n";
    }
    report << "[end]\n";
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << report.str();
    // The stream buffers its output, so a write error may show only after the flush; the result is
    // read after it.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace Platform::Online
