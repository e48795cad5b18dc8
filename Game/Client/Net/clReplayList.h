// The replays on disk: the "*.rep" files of the "Replay" folder in the user folder. The network client
// records every game it plays into "Replay\\temp"; keeping a replay copies that recording under a name.
//
//     kaArray<kaReplayInfo> replays;
//     ListReplays(replays);
//     KeepLastReplay("evening.rep", connections.GetNetworkClient());
//     DeleteReplay("Evening.REP");                // names match without regard to case
//
// Main thread only.
#pragma once

#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <string>

class clClientNet;

struct kaReplayInfo {
    // Without folder, with its extension, as found on disk.
    std::string fileName;
    // The low 32 bits of the last-write time (100 ns steps since 1601).
    uint32_t time = 0;
};

constexpr const char* kReplayExtension = ".rep";

// "Replay\\": the replays' folder, below the user folder.
std::string GetReplayFolder();
// "Replay\\temp": where the network client records.
std::string GetLastReplayPath();

void ClearReplayList(kaArray<kaReplayInfo>& list);
// The new entry's index, or -1 when memory ran out.
int32_t AddReplayInfo(kaArray<kaReplayInfo>& list, const kaReplayInfo& info);
// Refills the list, in the order the folder gives its files, and returns its length; empty without the
// folder.
uint32_t ListReplays(kaArray<kaReplayInfo>& list);

// Ends the recording of `recorder` (null: none records), then copies the last recording to the plain
// name in the replay folder, replacing a file of that name in any case. False, with a log record, when
// the copy failed or the name has a folder part; the recording stays as it was.
bool KeepLastReplay(const std::string& name, clClientNet* recorder);
// Deletes the replay of that plain name, found without regard to case. True when a file was deleted.
bool DeleteReplay(const std::string& name);
