// Saved games: the file's place and name rules, the writer and the reader. A file is
//
//     "WKSG", u32 version 1, then the body that svrServer::Serialize transfers
//
// and lives in the SaveGames folder of the user folder. The writer fills a temporary file beside the
// target and puts it in the target's place only once it is whole, so a write that fails, or a process
// that dies while saving, leaves the earlier file of that name as it was.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReadFileStream.h"
#include "Engine/Api/wkIWriteFileStream.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Four characters with no closing zero, so this must be copied and compared by size, never as a
// string.
constexpr char kMagic[4] = {'W', 'K', 'S', 'G'};
constexpr uint32_t kOldestVersion = 1;
// With both bounds at 1 the reader takes version 1 alone. A change to the layout of the body needs
// a higher number here, or older files would be read with the wrong layout.
constexpr uint32_t kNewestVersion = 1;
constexpr const char* kSaveGamesSubFolder = "\\SaveGames";

// The result codes of PackSaveFinished.
enum SaveResult : uint32_t {
    // The codes leave the server as plain numbers in the finish message, so a value in use must
    // not change its meaning.
    Saved = 0,
    NoStream = 1,
    NotOpened = 2, // also an invalid name
    WriteError = 3,
    StreamError = 4,
    NotFinished = 5,
    NoFolder = 7,
};

// The folder is written only on success and ends without a separator, which the callers add.
bool SaveGamesFolder(std::string& folder) {
    Strings::ci_string path;
    if (!CreateShellFolderPath(
            ShellFolderDocuments,
            Strings::ToCi(std::string(GetGameDynamicDataFolderName()) + kSaveGamesSubFolder), path))
        return false;
    folder = Strings::FromCi(path);
    return true;
}

} // namespace

// A name is a single file name, not a path, so both slashes and the colon of a drive are refused:
// "turn 12.sav" passes, "old/turn" does not. Saving and loading share this rule, so a name that
// could be saved can also be loaded.
bool svrServer::IsValidSaveGameName(const std::string& name) {
    return !name.empty() && name.find_first_of("\\/:*?\"") == std::string::npos &&
           name.find("../") == std::string::npos && name.find("..\\") == std::string::npos;
}

// A map file name from a saved game is a data path under the map folder: rooted names, drives and ".."
// parts, with either slash, could reach any file.
bool svrServer::IsSafeMapFileName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos)
        return false;
    // Splits the name at either slash and compares whole parts: "maps/../x" fails on its second
    // part, while "a..b" passes because the dots are only a piece of a part.
    size_t start = 0;
    // The equal sign matters for a name that ends in a slash: start is then the size, where substr
    // still gives an empty part instead of throwing.
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

// The name and the flag change under one lock, so a reader that takes the lock never sees one
// without the other. An empty name cancels a pending load.
void svrServer::SetSavegameToLoad(const std::string& name) {
    std::lock_guard guard(settingsLock);
    savegameName = name;
    loadPending = !name.empty();
}

// Returns true for Saved alone, so that a failing step can report to the clients and leave with
// one statement.
bool svrServer::FinishSave(uint32_t code, const std::string& message) {
    kaNetPacket packet;
    SendToAll(BuildPackSaveFinished(packet, code, message));
    return code == Saved;
}

bool svrServer::SaveGame(const std::string& name) {
    {
        // Sent before any check, so that even a refused name gives the clients a start followed by
        // a finish with its code.
        kaNetPacket started;
        started.Begin(PackSaveStarted);
        started.WriteString(name);
        SendToAll(started);
    }
    if (!IsValidSaveGameName(name)) {
        SC_LOG(srv, Error) << "Invalid savegame file name: '" << name << "'.";
        return FinishSave(NotOpened, "Invalid savegame file name specified.");
    }
    std::string folder;
    if (!SaveGamesFolder(folder)) {
        SC_LOG(srv, Error) << "Failed to open or create savegame folder.";
        return FinishSave(NoFolder, "Failed to open or create savegame folder.");
    }
    wkOwned<wkIWriteFileStream> stream = core->CreateWriteFileStream();
    if (!stream) {
        SC_LOG(srv, Error) << "Failed to create wkIWriteFileStream for savegame writing.";
        return FinishSave(NoStream,
                          "Unexpected error: failed to create File Stream object for savegame file writing.");
    }
    const std::string path = folder + "\\" + name;
    // An existing file of this name is not touched by the opening itself; it is replaced when
    // WriteSaveGame closes the stream with true.
    if (!stream->Open(path, wkIWriteFileStream::Replace)) {
        SC_LOG(srv, Error) << "Failed to open file '" << path << "' for savegame writing.";
        return FinishSave(NotOpened, "Failed to open savegame file for writing.");
    }
    return WriteSaveGame(*stream, path);
}

// Header and body go out in the order in which ReadSaveGame takes them, so a change here needs the
// same change there. Every failure caught here closes the stream with false, which gives up the
// temporary file.
bool svrServer::WriteSaveGame(wkIWriteFileStream& stream, const std::string& path) {
    try {
        // Set before the body, so that the serializers can ask the stream which layout is in use.
        stream.SetVersion(kNewestVersion);
        char magic[4];
        // Transfer works in both directions and takes a pointer it may write through, so the
        // constant is copied into a local array first. The version below is copied for the same
        // reason.
        std::memcpy(magic, kMagic, sizeof magic);
        stream.Transfer(magic, sizeof magic);
        uint32_t version = kNewestVersion;
        stream.Transfer(&version, sizeof version);
        Serialize(stream);
        // This is the step that puts the finished file in place of the earlier one. It can fail
        // after all data was written, so its result decides whether the save counts.
        if (!stream.Close(true)) {
            SC_LOG(srv, Error) << "Failed to finish writing savegame file '" << path << "'.";
            return FinishSave(NotFinished, "Failed to finish writing savegame file.");
        }
    } catch (const wkFileException_WriteFailed&) {
        stream.Close(false);
        SC_LOG(srv, Error) << "Failed to write savegame to file '" << path << "': error writing file data.";
        return FinishSave(WriteError, "Failed to write savegame to file: error writing file data.");
    } catch (const wkStreamExceptionReport&) {
        stream.Close(false);
        const std::string reason = stream.GetErrorText();
        SC_LOG(srv, Error) << "Failed to write savegame to file '" << path << "': " << reason;
        return FinishSave(StreamError, "Failed to write savegame to file: " + reason);
    } catch (const wkStreamException&) {
        // The general handler stands last because handlers are tried in order; placed earlier it
        // could take over cases that have a message of their own.
        stream.Close(false);
        SC_LOG(srv, Error) << "Failed to write savegame to file '" << path
                           << "': unknown stream writing error.";
        return FinishSave(StreamError, "Failed to write savegame to file: unknown stream writing error.");
    }
    // Success is announced only after the close, when the file already stands under its final
    // name.
    FinishSave(Saved, "");
    SC_LOG(srv, Info) << "Successfully saved game: '" << path << "'.";
    return true;
}

// Unlike SaveGame this sends the clients nothing; a failure shows only in the log and the return
// value.
bool svrServer::LoadGame(const std::string& name) {
    if (!IsValidSaveGameName(name)) {
        SC_LOG(srv, Error) << "Invalid savegame file name: '" << name << "'.";
        return false;
    }
    std::string folder;
    if (!SaveGamesFolder(folder)) {
        SC_LOG(srv, Error) << "Failed to open or create savegames path.";
        return false;
    }
    wkOwned<wkIReadFileStream> stream = core->CreateReadFileStream();
    if (!stream) {
        SC_LOG(srv, Error) << "Failed to create wkIReadFileStream for savegame reading.";
        return false;
    }
    const std::string path = folder + "\\" + name;
    if (!stream->Open(path)) {
        SC_LOG(srv, Error) << "Failed to open file '" << path << "' for savegame reading.";
        return false;
    }
    return ReadSaveGame(*stream, path);
}

// A false result can come after Serialize has already filled part of the server, and nothing here
// undoes that. The caller must not go on with the game as if it had been loaded.
bool svrServer::ReadSaveGame(wkIReadFileStream& stream, const std::string& path) {
    // The opening quote before the path is closed by each message that uses this text.
    const std::string failed = "Failed to read savegame from file '" + path;
    try {
        char magic[4] = {};
        // A file shorter than four bytes does not reach the comparison; it ends in the handler for
        // the end of the file.
        stream.Transfer(magic, sizeof magic);
        if (std::memcmp(magic, kMagic, sizeof magic) != 0) {
            SC_LOG(srv, Error) << failed << "': Magic number in header invalid.";
            return false;
        }
        uint32_t version = 0;
        stream.Transfer(&version, sizeof version);
        stream.SetVersion(version);
        // Checked before the body is touched: versions 0 and 2 are both refused here, with the
        // accepted range in the log.
        if (version < kOldestVersion || version > kNewestVersion) {
            SC_LOG(srv, Error) << failed << "': Unsupported file version '" << version
                               << "', must be in range from " << kOldestVersion << " to " << kNewestVersion;
            return false;
        }
        Serialize(stream);
        if (!stream.Close()) {
            SC_LOG(srv, Error) << "Failed to finish reading savegame from file '" << path << "'.";
            return false;
        }
        return true;
    } catch (const wkFileException_EOF&) {
        SC_LOG(srv, Error) << failed << "': unexpected End of File.";
    } catch (const wkFileException_ReadFailed&) {
        SC_LOG(srv, Error) << failed << "': error reading file.";
    } catch (const wkStreamExceptionReport&) {
        SC_LOG(srv, Error) << failed << "': " << stream.GetErrorText();
    } catch (const wkStreamException&) {
        SC_LOG(srv, Error) << failed << "': unknown stream reading error.";
    } catch (const std::bad_alloc&) {
        // A damaged count that some reader still took at its word.
        SC_LOG(srv, Error) << failed << "': " << kaStream::kMallocErrorText;
    }
    // The handlers only log and then fall through to this one return.
    return false;
}
