/*
 * Lists, keeps and deletes replay files, leaving folder lookup and name matching to
 * clUserFolderFiles. The last recording has one fixed name, and KeepLastReplay copies that file to
 * the given name, where ListReplays can find it if the name has the replay extension.
 */
#include "clReplayList.h"

#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clUserFolderFiles.h"
#include "Stockpile/Log.h"

namespace {

constexpr const char* kReplayFolder = "Replay";
// It has no ".rep" extension, so the recording stays out of the list.
constexpr const char* kLastReplayName = "temp";

} // namespace

std::string GetReplayFolder() {
    return std::string(kReplayFolder) + "\\";
}

std::string GetLastReplayPath() {
    return GetReplayFolder() + kLastReplayName;
}

void ClearReplayList(kaArray<kaReplayInfo>& list) {
    list.Clear();
}

int32_t AddReplayInfo(kaArray<kaReplayInfo>& list, const kaReplayInfo& info) {
    return list.PushBack(info);
}

uint32_t ListReplays(kaArray<kaReplayInfo>& list) {
    ClearReplayList(list);
    if (const auto folder = clUserFolderFiles::Folder(kReplayFolder, false))
        for (const clUserFolderFiles::Entry& file : clUserFolderFiles::List(*folder, kReplayExtension))
            AddReplayInfo(list, {file.name, file.time});
    // Counted from the list itself, so an entry that AddReplayInfo couldn't store isn't included.
    return list.GetCount();
}

bool KeepLastReplay(const std::string& name, clClientNet* recorder) {
    // The recording must end before the copy, or the copy could miss data not yet written.
    if (recorder)
        recorder->OpenReplayRecord(nullptr);
    const auto folder = clUserFolderFiles::Folder(kReplayFolder, true);
    const auto target = folder ? clUserFolderFiles::Place(*folder, name) : std::nullopt;
    const auto source = folder ? clUserFolderFiles::Find(*folder, kLastReplayName) : std::nullopt;
    if (!target || !source) {
        SC_LOG(app, Error) << "Failed to keep the last replay as '" << name << "': "
                           << (target ? "there is no recording." : "the name is not a plain file name.");
        return false;
    }
    std::error_code error;
    // Copying rather than renaming leaves the recording in place; without overwrite_existing an
    // existing target would make the copy fail.
    if (!std::filesystem::copy_file(*source, *target, std::filesystem::copy_options::overwrite_existing,
                                    error)) {
        SC_LOG(app, Error) << "Failed to keep the last replay as '" << name << "': " << error.message();
        return false;
    }
    return true;
}

bool DeleteReplay(const std::string& name) {
    const auto folder = clUserFolderFiles::Folder(kReplayFolder, false);
    const auto file = folder ? clUserFolderFiles::Find(*folder, name) : std::nullopt;
    std::error_code error;
    // This overload returns false instead of throwing when the file can't be removed.
    return file && std::filesystem::remove(*file, error);
}
