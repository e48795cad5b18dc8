// What the command line asks of the program ("-load ", "-net", "-connect"), the saved-game request and
// the nickname store in user.cfg.
#include "Game/Client/App/clMain.h"

#include "Game/Client/Net/clSaveGameList.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Stockpile/CfgFile.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

constexpr std::string_view kLoadSwitch = "-load ";
constexpr std::string_view kHostSwitch = "-net";
constexpr std::string_view kJoinSwitch = "-connect";
constexpr const char* kHostAddress = "127.0.0.1";
// "There is no saved game of that name."
constexpr uint32_t kNoSuchSavedGame = 84;

// Where a switch counts: at the start of the line or right after a blank.
size_t FindSwitch(std::string_view line, std::string_view word) {
    for (size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1))
        if (at == 0 || line[at - 1] == ' ')
            return at;
    return std::string_view::npos;
}

// The first place of `word` that counts and ends at a blank or at the end of the line.
size_t FindWholeSwitch(std::string_view line, std::string_view word) {
    for (size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || line[at - 1] == ' ') && (end == line.size() || line[end] == ' '))
            return at;
    }
    return std::string_view::npos;
}

std::string WordFrom(std::string_view line, size_t start) {
    if (start >= line.size())
        return {};
    const size_t end = line.find(' ', start);
    return std::string(line.substr(start, end == std::string_view::npos ? line.size() - start : end - start));
}

} // namespace

void clMain::RequestLoadFromCommandLine() {
    const size_t at = FindSwitch(commandLine, kLoadSwitch);
    if (at == std::string_view::npos)
        return;
    const std::string name = WordFrom(commandLine, at + kLoadSwitch.size());
    if (name.empty())
        return;
    // The session and the message catalogue do not exist yet, so a missing game is told in the log.
    const std::string file = FindSaveGame(name);
    if (file.empty()) {
        SC_LOG(app, Error) << "There is no saved game \"" << name << "\" to load.";
        return;
    }
    loadPending = true;
    savedGameName = file;
}

// The server opens the file under its own spelling, which the name may write in another case.
void clMain::RequestLoadGame(const std::string& name) {
    if (const std::string file = FindSaveGame(name); !file.empty()) {
        loadPending = true;
        savedGameName = file;
    } else if (clientHandler) {
        clientHandler->ShowMessage(kNoSuchSavedGame);
    }
}

bool clMain::ParseNetCommandLine(bool& local, int32_t& startType, std::string& host) const {
    if (FindWholeSwitch(commandLine, kHostSwitch) != std::string_view::npos) {
        local = false;
        startType = GameHosted;
        host = kHostAddress;
        return true;
    }
    const size_t join = FindWholeSwitch(commandLine, kJoinSwitch);
    if (join == std::string_view::npos)
        return false;
    local = false;
    startType = GameJoined;
    // The host begins one character after the switch, so two blanks give an empty host.
    if (const size_t start = join + kJoinSwitch.size() + 1; start <= commandLine.size())
        host = WordFrom(commandLine, start);
    return true;
}

void clMain::SavePlayerNickname(const std::string& name) {
    Cfg::Var<std::string>* nickname = Cfg::FindVar<std::string>("cl_player_nickname");
    if (!nickname || nickname->Value() == name)
        return;
    nickname->Set(name);
    const Strings::ci_string file = Cfg::GetUserConfigFileName();
    if (file.empty())
        return;
    std::ofstream out(Folders::NativePath(std::string_view(file.data(), file.size())),
                      std::ios::binary | std::ios::app);
    if (out)
        out << Cfg::ConfigLine(nickname->Name(), nickname->Value()) << "\r\n";
}
