/*
 * Applies script operators to players, objectives and the end of the game. LowLevelInit stores the
 * parameters, with the player kept as a reference that player.Find resolves at each run, so the
 * player need not exist when the script loads. Execute then calls the player or, for scores and
 * objectives meant for all, the server. Each Execute here returns true, so a missing player or a
 * zero objective id does not stop the action.
 */
#include "Game/Server/Script/svrScriptOperatorPlayers.h"

#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptOperatorPackets.h"
#include "Stockpile/Log.h"

#include <algorithm>

using namespace ScriptOperator;

namespace {

constexpr ScriptLog::Where kAddObjectiveNoId{"Game\\Server\\svrScriptOperatorAddObjective", 63,
                                             "svrScriptOperatorAddObjective::Execute"};
constexpr ScriptLog::Where kSetObjectiveNoId{"Game\\Server\\svrScriptOperatorSetObjective", 59,
                                             "svrScriptOperatorSetObjective::Execute"};

// The player that "game_over" means by player 0: the first human player, since 0 is the population.
constexpr uint8_t kFirstHumanPlayer = 1;

// Keeps a resource from going negative: 50 food changed by -80 gives -30, which is stored as 0.
float Floored(float value) {
    return std::max(0.0f, value);
}

} // namespace

svrScriptOperatorChangePlayerStats::svrScriptOperatorChangePlayerStats() {
    DeclareParam("player_id", "");
    DeclareParam("param", "");
    DeclareParam("value", "");
    DeclareParam("abs", "");
}

bool svrScriptOperatorChangePlayerStats::LowLevelInit(const svrScriptValues& values) {
    player.Read(values[0]);
    paramName = values[1];
    value = Number(values[2]);
    absolute = Flag(values[3]);
    return true;
}

bool svrScriptOperatorChangePlayerStats::Execute() {
    // Adding 0 is skipped before the player is looked up. The test covers all words, so setting
    // "spiritmul" or "foodmul" to 0 takes "abs" as well, although the multipliers do not use it
    // otherwise.
    if (paramName.empty() || (value == 0 && !absolute))
        return true;
    svrPlayer* target = player.Find();
    if (!target)
        return true;
    // With 50 in stock and a value of 20, the result is 20 when "abs" is set and 70 when it is
    // not.
    const auto next = [&](float current) { return absolute ? value : current + value; };
    if (paramName == "food") {
        target->SetFood(Floored(next(target->GetFood())));
    } else if (paramName == "cap") {
        // The cap is an integer, so it is computed as a float like the others, floored at 0 and
        // then converted back: 10 changed by 2.7 gives 12.7 and is stored as 12.
        const float current = static_cast<float>(static_cast<uint32_t>(target->GetMaxCap()));
        target->SetMaxCap(kaFloatToInt<int32_t>(Floored(next(current))));
    } else if (paramName == "money") {
        target->SetMoney(Floored(next(target->GetMoney())));
    } else if (paramName == "spiritmul") {
        // Multipliers replace the old value and are not floored, so a negative one is passed on as
        // given.
        target->SetSpiritMul(value);
    } else if (paramName == "foodmul") {
        target->SetFoodMul(value);
    } else if (paramName == "score") {
        // "abs" has no effect on the score, and a negative value lowers it: -3.9 adds -3.
        target->AddScore(kaFloatToInt<int32_t>(value));
    }
    return true;
}

svrScriptOperatorChangeSpecStatus::svrScriptOperatorChangeSpecStatus() {
    DeclareParam("player_id", "");
    DeclareParam("status", "0");
}

bool svrScriptOperatorChangeSpecStatus::LowLevelInit(const svrScriptValues& values) {
    player.Read(values[0]);
    status = Flag(values[1]);
    return true;
}

bool svrScriptOperatorChangeSpecStatus::Execute() {
    if (svrPlayer* target = player.Find())
        target->SetSpecStatus(status ? 1 : 0);
    return true;
}

svrScriptOperatorChangeWidowZone::svrScriptOperatorChangeWidowZone() {
    DeclareParam("player_id", "");
    DeclareParam("sx", "0");
    DeclareParam("sz", "0");
    DeclareParam("ex", "0");
    DeclareParam("ez", "0");
}

bool svrScriptOperatorChangeWidowZone::LowLevelInit(const svrScriptValues& values) {
    player.Read(values[0]);
    // The corners are passed on as the script gives them, without sorting them. Each number is
    // narrowed to 16 bits and must fit that range.
    zoneStart = {static_cast<int16_t>(Integer(values[1])), static_cast<int16_t>(Integer(values[2]))};
    zoneEnd = {static_cast<int16_t>(Integer(values[3])), static_cast<int16_t>(Integer(values[4]))};
    return true;
}

bool svrScriptOperatorChangeWidowZone::Execute() {
    if (svrPlayer* target = player.Find())
        target->SetWidowZone(zoneStart, zoneEnd);
    return true;
}

svrScriptOperatorSetTimer::svrScriptOperatorSetTimer() {
    DeclareParam("player", "1");
    DeclareParam("time", "60");
    DeclareParam("action", "");
    DeclareParam("trigger", "");
}

bool svrScriptOperatorSetTimer::LowLevelInit(const svrScriptValues& values) {
    player.Read(values[0]);
    seconds = Integer(values[1]);
    actionName = values[2];
    triggerName = values[3];
    return true;
}

bool svrScriptOperatorSetTimer::Execute() {
    if (svrPlayer* target = player.Find())
        target->SetClientTimer(seconds);
    return true;
}

bool svrScriptOperatorRecalcScores::Execute() {
    Server().RecalcScores();
    return true;
}

svrScriptOperatorAddObjective::svrScriptOperatorAddObjective() {
    DeclareParam("id", "0");
    DeclareParam("primary", "0");
    DeclareParam("info_id", "0");
    DeclareParam("done", "0");
    DeclareParam("toall", "1");
    DeclareParam("player_id", "0");
}

bool svrScriptOperatorAddObjective::LowLevelInit(const svrScriptValues& values) {
    // Ids are stored unsigned, so -1 becomes 4294967295 and passes the zero test in Execute.
    // "done" is cut to eight bits and so must lie between 0 and 255; 256 would be stored as 0.
    objectiveId = static_cast<uint32_t>(Integer(values[0]));
    primary = Flag(values[1]);
    infoId = static_cast<uint32_t>(Integer(values[2]));
    done = static_cast<uint8_t>(Integer(values[3]));
    toAll = Flag(values[4]);
    player.Read(values[5]);
    return true;
}

bool svrScriptOperatorAddObjective::Execute() {
    // 0 is also the default of "id", so a script that forgets the parameter ends up here, with a
    // report and no objective added.
    if (objectiveId == 0) {
        ScriptLog::Error(kAddObjectiveNoId);
        return true;
    }
    // "toall" is on by default and makes "player_id" irrelevant; a script that means one player
    // must switch it off.
    if (toAll)
        Server().AddObjectiveToAll(primary, objectiveId, infoId, done);
    else if (svrPlayer* target = player.Find())
        target->AddObjective(false, primary, objectiveId, infoId, done);
    return true;
}

svrScriptOperatorSetObjective::svrScriptOperatorSetObjective() {
    DeclareParam("msgid", "0");
    DeclareParam("done", "0");
    DeclareParam("toall", "1");
    // The default player differs from "add_objective", which uses 0. A script that switches
    // "toall" off should name the player in both operators to reach the same one.
    DeclareParam("player_id", "1");
    DeclareParam("new_info_id", "0");
}

bool svrScriptOperatorSetObjective::LowLevelInit(const svrScriptValues& values) {
    messageId = static_cast<uint32_t>(Integer(values[0]));
    done = static_cast<uint8_t>(Integer(values[1]));
    toAll = Flag(values[2]);
    player.Read(values[3]);
    newInfoId = static_cast<uint32_t>(Integer(values[4]));
    return true;
}

bool svrScriptOperatorSetObjective::Execute() {
    if (messageId == 0) {
        ScriptLog::Error(kSetObjectiveNoId);
        return true;
    }
    // A "new_info_id" that the script leaves out is passed on as 0 on both paths, together with
    // the new state.
    if (toAll)
        Server().SetObjectiveToAll(messageId, done, newInfoId);
    else if (svrPlayer* target = player.Find())
        target->SetObjectiveState(messageId, done, newInfoId);
    return true;
}

svrScriptOperatorGameOver::svrScriptOperatorGameOver() {
    DeclareParam("win", "0");
    DeclareParam("player_id", "0");
    DeclareParam("stop_server", "1");
}

bool svrScriptOperatorGameOver::LowLevelInit(const svrScriptValues& values) {
    // The number itself goes to the client in the game over packet; the log merely distinguishes
    // zero from nonzero.
    win = static_cast<uint8_t>(Integer(values[0]));
    player.Read(values[1]);
    stopServer = PositiveFlag(values[2]);
    return true;
}

void svrScriptOperatorGameOver::Tell(svrPlayer& target, const std::string& mission) const {
    // The statistics are submitted before they are read for the packet, so the client is sent the
    // record as it stands after that call.
    target.SubmitStatistics();
    kaNetPacket packet;
    target.Send(BuildPackGameStatistics(packet, target.GetStatistics()));
    // The same packet object is filled again, since each builder starts the frame anew. The first
    // Send must therefore come before this build.
    target.Send(BuildPackGameOverText(packet, mission, win));
    // The casts make the stream print ids and zones as numbers; a value of type uint8_t would
    // appear as a character.
    SC_LOG(srv, Info) << "Player " << static_cast<uint32_t>(target.GetId()) << " (" << target.GetName()
                      << ") with native zone " << static_cast<uint32_t>(target.GetNativeZone()) << " "
                      << (win != 0 ? ": Win" : ": Lose") << " <SPCH>\n";
}

bool svrScriptOperatorGameOver::Execute() {
    svrServer& server = Server();
    const std::string mission = server.GetMapFileName();
    // The default "0" is redirected to player 1, while a zone reference to 0 keeps its meaning and
    // goes through Find, as does any other id.
    svrPlayer* target =
        player.id == 0 && !player.byZone ? server.FindPlayer(kFirstHumanPlayer) : player.Find();
    if (target)
        Tell(*target, mission);
    // The end of the game does not depend on the player: with no player found, nothing is sent,
    // but the event is still scheduled. When there is one, both packets are handed to Send before
    // the event is queued.
    if (stopServer)
        server.ScheduleEvent(std::make_unique<svrScheduledEvent_GameOver>());
    return true;
}
