/*
 * Keeps one list of the save games found on disk, shared by the functions here. ListSaveGames
 * refills it: it resolves the folder, opens each file listed for the save extension and adds those
 * whose header reads and carries the expected magic. FindSaveGame and SaveGameExists look in the
 * folder directly and don't depend on that list.
 */
#include "clSaveGameList.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/Net/clUserFolderFiles.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

namespace {

kaArray<kaSaveGameInfo>& List() {
    static kaArray<kaSaveGameInfo> list;
    return list;
}

std::string SubFolder() {
    return std::string(GetGameDynamicDataFolderName()) + "\\" + kSaveGamesFolder;
}

// The text in why begins with the quote that closes the file name, as in "': error reading file."
void LogHeaderFailure(const kaSaveGameInfo& info, const std::string& why) {
    SC_LOG(srv, Error) << "Failed to read savegame header from file '" << info.fileName << why;
}

} // namespace

// The reference is to the live list, so a later ListSaveGames changes what its holder sees.
kaArray<kaSaveGameInfo>& SaveGameList() {
    return List();
}

void ClearSaveGameList() {
    List().Clear();
}

int32_t AddSaveGameInfo(const kaSaveGameInfo& info) {
    return List().PushBack(info);
}

bool GetSaveGameFolder(std::string& folder) {
    Strings::ci_string path;
    if (!CreateShellFolderPath(ShellFolderDocuments, Strings::ToCi(SubFolder()), path))
        return false;
    folder = Strings::FromCi(path);
    return true;
}

std::string JoinSavePath(const std::string& name) {
    return "\\" + name;
}

bool ReadSaveGameHeader(kaSaveGameInfo& info, wkIReadFileStream* stream) {
    if (!stream)
        return false;
    try {
        stream->Transfer(&info.magic, sizeof info.magic);
        stream->Transfer(&info.version, sizeof info.version);
        // The stream is given the file's version before anything after these two fields is read.
        stream->SetVersion(info.version);
        return true;
    } catch (const wkFileException_EOF&) {
        LogHeaderFailure(info, "': unexpected End of File.");
    } catch (const wkFileException_ReadFailed&) {
        LogHeaderFailure(info, "': error reading file.");
    } catch (const wkStreamExceptionReport&) {
        LogHeaderFailure(info, "': " + stream->GetErrorText());
    } catch (const wkStreamException&) {
        // Handlers are tried in order; this last one takes stream errors that none above matched.
        LogHeaderFailure(info, "': unknown stream reading error.");
    }
    return false;
}

uint32_t ListSaveGames(wkICore& core) {
    // Emptied before the folder lookup, so a failure there leaves no old entries.
    ClearSaveGameList();
    std::string folder;
    if (!GetSaveGameFolder(folder))
        return 0;
    const std::filesystem::path path = Folders::NativePath(folder);
    for (const clUserFolderFiles::Entry& file : clUserFolderFiles::List(path, kSaveGameExtension)) {
        kaSaveGameInfo info;
        info.fileName = file.name;
        wkOwned<wkIReadFileStream> stream = core.CreateReadFileStream();
        if (!stream || !stream->Open((path / file.name).string()))
            continue;
        // A true result only means that both fields were read; the magic is compared here.
        if (ReadSaveGameHeader(info, stream.get()) && info.magic == kSaveGameMagic) {
            info.time = file.time;
            AddSaveGameInfo(info);
        }
        stream->Close();
    }
    return List().GetCount();
}

bool SaveGameExists(const std::string& name) {
    return !FindSaveGame(name).empty();
}

std::string FindSaveGame(const std::string& name) {
    std::string folder;
    if (!GetSaveGameFolder(folder))
        return {};
    const auto file = clUserFolderFiles::Find(Folders::NativePath(folder), name);
    // The folder part is cut off; an empty string means not found, which SaveGameExists tests.
    return file ? file->filename().string() : std::string();
}
