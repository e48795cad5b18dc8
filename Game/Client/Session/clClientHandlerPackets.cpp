// The world packets that the network client hands over at each tick, by type, and the session's other
// answers to the network client: game speed, game over, and what a saved game keeps of the view.
// Packets about players, objectives, messages, the camera and the fog are read here.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Net/clSafeName.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Mission/GameOverWnd.h"
#include "Game/Client/UI/Mission/UIHelp.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Net/PacketType.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <iterator>

namespace {

using Handler = bool (clClientHandler::*)(kaNetPacket&);
// Marks an absent channel or unit in a sound packet.
constexpr uint32_t kNoId = 0xFFFFFFFF;
// The catalogue texts of a pause and a resume: by itself, or by a named player.
constexpr uint32_t kPausedText = 15, kResumedText = 16, kPausedByText = 17, kResumedByText = 18;

// Null as long as the game, its interface or the window is missing; callers then leave out the
// display part.
WK_UI::MainIngameWnd* InGameWindow() {
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    return ui ? ui->GetMainWindow() : nullptr;
}

} // namespace

// One row of the routing table. All handlers share one signature, so a single call through the
// member pointer serves every packet type.
struct clClientHandler::WorldPacketRoute {
    PacketType type;
    Handler handler;
};

// Gives false both for a type without a row and for a handler that reports failure, so the caller
// cannot tell the two apart. A new world packet needs a row here, or its handler is never reached.
bool clClientHandler::ApplyWorldPacket(kaNetPacket& packet) {
    using S = clClientHandler;
    static constexpr WorldPacketRoute kRoutes[] = {
        {PackUnitAttach, &S::ProcessPackUnitAttach},
        {PackUnitCreate, &S::ProcessPackUnitCreate},
        {PackUnitMove, &S::ProcessPackUnitMove},
        {PackUnitStop, &S::ProcessPackUnitStop},
        {PackHighlightPoint, &S::ProcessPackHighlightPoint},
        {PackHighlightUnit, &S::ProcessPackHighlightUnit},
        {PackUnitAttack, &S::ProcessPackUnitAttack},
        {PackUnitShot, &S::ProcessPackUnitShot},
        {PackUnitBurst, &S::ProcessPackUnitBurst},
        {PackUnitResetPath, &S::ProcessPackUnitResetPath},
        {PackUnitAttribute, &S::ProcessPackUnitAttribute},
        {PackUnitRemove, &S::ProcessPackUnitRemove},
        {PackUnitEnterBuilding, &S::ProcessPackUnitEnterBuilding},
        {PackUnitExit, &S::ProcessPackUnitExit},
        {PackUnitItemTimer, &S::ProcessPackUnitItemTimer},
        {PackUnitReplace, &S::ProcessPackUnitReplace},
        {PackUnitUpgrade, &S::ProcessPackUnitUpgrade},
        {PackUnitCancel, &S::ProcessPackUnitCancel},
        {PackPlayerStats, &S::ProcessPackPlayerStats},
        {PackUnitAttachReplace, &S::ProcessPackUnitAttachReplace},
        {PackAbilityEffectStart, &S::ProcessPackAbilityEffectStart},
        {PackAbilityEffectStop, &S::ProcessPackAbilityEffectStop},
        {PackCameraPosition, &S::ProcessPackCameraPosition},
        {PackUnitRepair, &S::ProcessPackUnitRepair},
        {PackProductionQueue, &S::ProcessPackProductionQueue},
        {PackUnitItemAdd, &S::ProcessPackUnitItemAdd},
        {PackInfluenceState, &S::ProcessPackInfluenceState},
        {PackMessage, &S::ProcessPackMessage},
        {PackUnitChanged, &S::ProcessPackUnitChanged},
        {PackPingMap, &S::ProcessPackPingMap},
        {PackUnitOccupants, &S::ProcessPackUnitOccupants},
        {PackObjectiveAdd, &S::ProcessPackObjectiveAdd},
        {PackObjectiveSet, &S::ProcessPackObjectiveSet},
        {PackCameraRpgMode, &S::ProcessPackCameraRpgMode},
        {PackItemSlotFilled, &S::ProcessPackItemSlotFilled},
        {PackItemSlotCleared, &S::ProcessPackItemSlotCleared},
        {PackRallyPoint, &S::ProcessPackRallyPoint},
        {PackRallyTarget, &S::ProcessPackRallyTarget},
        {PackShowHelp, &S::ProcessPackShowHelp},
        {PackPlayerColor, &S::ProcessPackPlayerColor},
        {PackAbilityState, &S::ProcessPackAbilityState},
        {PackUnitItemRemove, &S::ProcessPackUnitItemRemove},
        {PackPlayerTimer, &S::ProcessPackPlayerTimer},
        {PackObjectiveInfo, &S::ProcessPackObjectiveInfo},
        {PackUnitLand, &S::ProcessPackUnitLand},
        {PackUnitAutoAbilities, &S::ProcessPackUnitAutoAbilities},
        {PackSelectUnit, &S::ProcessPackSelectUnit},
        {PackGameStatistics, &S::ProcessPackGameStatistics},
        {PackUnitRecruit, &S::ProcessPackUnitRecruit},
        {PackUnitAggressive, &S::ProcessPackUnitAggressive},
        {PackControlGroups, &S::ProcessPackControlGroups},
        {PackSideScores, &S::ProcessPackSideScores},
        {PackGameClock, &S::ProcessPackGameClock},
        {PackPlaySound, &S::ProcessPackPlaySound},
        {PackFogOfWar, &S::ProcessPackFogOfWar},
    };
    // The search is linear and the first matching row wins, so a second row for the same type
    // would have no effect.
    const auto route = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                                    [&](const WorldPacketRoute& r) { return r.type == packet.GetType(); });
    // The end test has to come first, as there is no handler to call without a row. The
    // parentheses round the member pointer are needed because a call binds tighter than the ->*
    // operator.
    return route != std::end(kRoutes) && (this->*route->handler)(packet);
}

bool clClientHandler::OwnsUnit(const kaRenderableUnit& unit) const {
    return unit.GetOwner() == LocalSlot;
}

// A resume is a change from speed 0 to another one, so going from 1 to 2 shows no text. The quiet
// flag holds back the resume text only; a pause is always announced. Single-player texts name
// nobody, while multiplayer ones carry the name of the player in the given slot.
void clClientHandler::OnGameSpeed(float speed, uint8_t playerId, bool quiet) {
    const bool resumed = speed != 0 && GetGameSpeed() == 0 && !quiet;
    if (!IsMultiplayerGame()) {
        if (speed == 0)
            ShowMessage(kPausedText);
        else if (resumed)
            ShowMessage(kResumedText);
    } else if (speed == 0) {
        // Only pauses made by the local player are counted, and only in multiplayer;
        // GetLocalPauseCount reads this number.
        if (clPlayerInfo* local = playerId == LocalSlot ? FindPlayer(LocalSlot) : nullptr)
            ++local->pauseCount;
        ShowMessageText(GetPlayerNameBySlotId(playerId), -1, kPausedByText, NetPoint::None());
    } else if (resumed) {
        ShowMessageText(GetPlayerNameBySlotId(playerId), -1, kResumedByText, NetPoint::None());
    }
    // The sound channels follow the game: they pause at speed 0 and play at any other speed. A
    // channel may hold no sound.
    for (auto& [channel, sound] : SoundChannels) {
        if (!sound)
            continue;
        if (speed == 0)
            sound->Pause();
        else
            sound->Play();
    }
    // The new speed is stored last, because the resume test above needs the old one from
    // GetGameSpeed.
    if (g_main)
        g_main->SetGameSpeed(speed);
}

// Without a main object the game counts as running at normal speed, so OnGameSpeed then sees no
// resume.
float clClientHandler::GetGameSpeed() const {
    return g_main ? static_cast<float>(g_main->GetGameSpeed()) : 1.0f;
}

bool clClientHandler::IsMultiplayerGame() const {
    return g_main && g_main->IsMultiplayerGame();
}

// An unknown local player has 0 pauses.
uint32_t clClientHandler::GetLocalPauseCount() const {
    const clPlayerInfo* local = FindPlayer(LocalSlot);
    return local ? local->pauseCount : 0;
}

// The caller gets a copy, so later changes of the selection do not reach it.
std::vector<uint32_t> clClientHandler::GetSelection() const {
    return {Selection.begin(), Selection.end()};
}

// Copies each group's number and unit ids in the stored order. ProcessPackControlGroups fills the
// same list from a packet.
std::vector<clIGameSession::ControlGroup> clClientHandler::GetControlGroups() const {
    std::vector<ControlGroup> groups;
    for (const clControlGroup& group : ControlGroups)
        groups.push_back({static_cast<uint32_t>(group.number), {group.units.begin(), group.units.end()}});
    return groups;
}

// The outcome is recorded in the missions flow before the result text is read from it for the
// window. The transition is scheduled even if there is no flow or window, so a missing display
// does not hold up the end of the game.
void clClientHandler::OnGameOver(const std::string& missionId, bool won) {
    if (kaMissionsFlowManager* flow = g_main ? g_main->GetMissionsFlow() : nullptr) {
        flow->SetCurrentMission(missionId, won);
        // g_main needs no test here, since the flow could only be reached through it.
        WK_UI::GameUI* ui = g_main->GetGameUI();
        if (WK_UI::GameOverWnd* gameOver = ui ? ui->GetGameOverWindow() : nullptr)
            gameOver->Show(flow->GetResultText().c_str(), won, flow->IsTutorial(missionId));
    }
    if (g_main)
        g_main->ScheduleTransition(missionId);
}

// The fields have to be read in the order in which they lie in the packet, and C++ does not fix
// the order in which arguments are evaluated. So all but the last are read into locals first, and
// only one read stands inside the call. The other handlers keep to the same rule.
bool clClientHandler::ProcessPackPlayerStats(kaNetPacket& packet) {
    const uint8_t slot = packet.ReadU8();
    const float money = packet.ReadFloat();
    const float spirit = packet.ReadFloat();
    const float food = packet.ReadFloat();
    const uint32_t cap = packet.ReadU32();
    SetPlayerStats(slot, money, spirit, food, cap, packet.ReadU32());
    return true;
}

// The slot comes first in the packet but second in the call, hence the local.
bool clClientHandler::ProcessPackPlayerColor(kaNetPacket& packet) {
    const uint8_t slot = packet.ReadU8();
    SetPlayerColour(packet.ReadU32(), slot);
    return true;
}

// The first byte and the second number are read only to move on to the next field. Without these
// reads the remaining time would be taken from the wrong place.
bool clClientHandler::ProcessPackPlayerTimer(kaNetPacket& packet) {
    packet.ReadU8();
    const auto total = static_cast<int32_t>(packet.ReadU32());
    packet.ReadU32();
    SetPlayerTimer(total, static_cast<int>(packet.ReadU32()));
    return true;
}

bool clClientHandler::ProcessPackGameClock(kaNetPacket& packet) {
    // This byte is not used, but it has to be read to reach the elapsed time behind it.
    packet.ReadU8();
    const float elapsed = packet.ReadFloat();
    OnTimerSync(elapsed, static_cast<int>(packet.ReadU32()));
    return true;
}

// The score travels as an unsigned number and is turned back into a signed one, so negative scores
// survive.
bool clClientHandler::ProcessPackSideScores(kaNetPacket& packet) {
    const uint8_t slot = packet.ReadU8();
    const auto score = static_cast<int32_t>(packet.ReadU32());
    ShowScoresMessage(slot, score, packet.ReadU32());
    return true;
}

// Appends without looking for an objective with the same title, so a repeated packet gives a
// second entry.
bool clClientHandler::ProcessPackObjectiveAdd(kaNetPacket& packet) {
    clObjective objective;
    objective.primary = packet.ReadU8();
    objective.state = packet.ReadU8();
    objective.titleId = static_cast<int32_t>(packet.ReadU32());
    objective.infoId = static_cast<int32_t>(packet.ReadU32());
    Objectives.PushBack(objective);
    return true;
}

// The packet has the title before the state, while SetObjectiveState takes the state first.
bool clClientHandler::ProcessPackObjectiveSet(kaNetPacket& packet) {
    const uint32_t title = packet.ReadU32();
    const uint8_t state = packet.ReadU8();
    SetObjectiveState(state, title, packet.ReadU32());
    return true;
}

// Despite its name, this changes the shared vision mask and no objective. A mask of 0 and a packet
// for another slot are ignored but still count as handled, so the old mask stays.
bool clClientHandler::ProcessPackObjectiveInfo(kaNetPacket& packet) {
    const uint8_t player = packet.ReadU8();
    const uint32_t mask = packet.ReadU32();
    if (player == LocalSlot && mask != 0)
        SharedVisionMask = mask;
    return true;
}

bool clClientHandler::ProcessPackMessage(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    const bool inBox = packet.ReadU8() != 0;
    ShowMessage(id, inBox, packet.ReadPoint());
    return true;
}

// Without a help window the packet is used up and nothing is shown.
bool clClientHandler::ProcessPackShowHelp(kaNetPacket& packet) {
    const auto helpId = static_cast<int32_t>(packet.ReadU32());
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (WK_UI::UIHelp* help = ui ? ui->GetHelp() : nullptr)
        help->Show(helpId);
    return true;
}

// The window's ping needs the in-game window; the ping effect is requested in either case.
bool clClientHandler::ProcessPackPingMap(kaNetPacket& packet) {
    const NetPoint cell = packet.ReadPoint();
    const auto ping = static_cast<int32_t>(packet.ReadU32());
    if (WK_UI::MainIngameWnd* window = InGameWindow())
        window->PingMap(cell.x, cell.y, ping);
    PlayUnitEventEffect(false, nullptr, EventMapPing, 0, cell);
    return true;
}

bool clClientHandler::ProcessPackSelectUnit(kaNetPacket& packet) {
    SelectUnit(FindUnit(packet.ReadU32()));
    return true;
}

// The whole packet is read before the camera is looked up, so a missing device or camera changes
// nothing in the reading. The packet's smooth flag applies to the position only; the angles are
// set with a fixed 1.
bool clClientHandler::ProcessPackCameraPosition(kaNetPacket& packet) {
    wkPoint3 eye;
    eye.x = packet.ReadFloat();
    eye.y = packet.ReadFloat();
    eye.z = packet.ReadFloat();
    wkAngles angles;
    angles.pitch = packet.ReadFloat();
    angles.yaw = packet.ReadFloat();
    const uint8_t smooth = packet.ReadU8();
    wkIGraphicsDevice* device = Core ? Core->GetGraphicsDevice() : nullptr;
    if (wkICamera* camera = device ? device->GetCamera() : nullptr) {
        camera->SetPosition(eye, smooth);
        camera->SetAngles(angles, 1);
    }
    return true;
}

bool clClientHandler::ProcessPackCameraRpgMode(kaNetPacket& packet) {
    const uint32_t id = packet.ReadU32();
    SetRpgCameraUnit(id, packet.ReadU8() != 0);
    return true;
}

// Adds the packet's selection and control groups to the lists that the session holds; neither list
// is emptied first. The layout is a count of selected ids with the ids, then a count of groups,
// each with its number, a unit count and the unit ids.
bool clClientHandler::ProcessPackControlGroups(kaNetPacket& packet) {
    const uint32_t selected = packet.ReadU32();
    for (uint32_t i = 0; i < selected; ++i) {
        // The id is read before the lookup, so an unknown unit is left out without upsetting the
        // reading of the next one.
        const uint32_t id = packet.ReadU32();
        if (kaRenderableUnit* unit = FindUnit(id)) {
            unit->SetSelected(true);
            Selection.PushBack(id);
        }
    }
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    const uint32_t groups = packet.ReadU32();
    for (uint32_t g = 0; g < groups; ++g) {
        clControlGroup* group = ControlGroups.AppendSlot();
        group->number = static_cast<int>(packet.ReadU32());
        const uint32_t count = packet.ReadU32();
        // Unlike the selection, group members are stored without a lookup, so a group can hold ids
        // that FindUnit does not know.
        for (uint32_t i = 0; i < count; ++i)
            group->units.PushBack(packet.ReadU32());
        if (ui)
            ui->ShowGroupIcon(group->number, true);
    }
    // Told once, after all changes, so that listeners see the complete selection and not each step
    // of it.
    NotifySelectionChanged();
    return true;
}

// The loops run over the arrays themselves, so the lengths of counts and scores are part of the
// packet layout: changing one shifts every field behind it. The log line is written after the last
// field has been filled.
bool clClientHandler::ProcessPackGameStatistics(kaNetPacket& packet) {
    for (uint32_t& count : Statistics.counts)
        count = packet.ReadU32();
    Statistics.missionSeconds = packet.ReadFloat();
    for (uint32_t& score : Statistics.scores)
        score = packet.ReadU32();
    LogGameStatistics();
    return true;
}

bool clClientHandler::ProcessPackHighlightPoint(kaNetPacket& packet) {
    wkPoint3 at;
    at.x = packet.ReadFloat();
    at.y = packet.ReadFloat();
    at.z = packet.ReadFloat();
    PlaceEffect(packet.ReadString(), at);
    return true;
}

// Both fields are read before anything is tested. The effect is created only if the unit has a
// model, so none is left over without a place to go; an unknown unit or a failed creation still
// counts as handled.
bool clClientHandler::ProcessPackHighlightUnit(kaNetPacket& packet) {
    kaRenderableUnit* unit = FindUnit(packet.ReadU32());
    const std::string name = packet.ReadString();
    wkIEntity* model = unit ? unit->GetModel() : nullptr;
    const int32_t effect = model ? CreateEffect(name) : kNoEffect;
    if (effect == kNoEffect)
        return true;
    wkIEffectManager* effects = Core->GetGraphicsDevice()->GetEffectManager();
    // Placed on the model before it starts, so that it does not begin to play elsewhere.
    effects->Place(effect, EffectOnEntity, model);
    effects->Start(effect);
    return true;
}

// A sound name from a server or a replay file becomes a data path: a rooted one, or one that climbs out
// of the data folder, is not played.
bool clClientHandler::ProcessPackPlaySound(kaNetPacket& packet) {
    // All fields are read first, and then one of three ways to play is chosen: a given channel
    // wins, then a known unit, and what is left is played at the point in the world. A refused
    // name still counts as a handled packet; only the sound is dropped.
    const uint32_t flags = packet.ReadU32();
    wkPoint3 at;
    at.x = packet.ReadFloat();
    at.y = packet.ReadFloat();
    at.z = packet.ReadFloat();
    const std::string name = packet.ReadString();
    const uint32_t unitId = packet.ReadU32();
    const uint32_t channel = packet.ReadU32();
    if (!IsSafeDataName(name))
        return true;
    if (channel != kNoId) {
        PlaySound(static_cast<int>(channel), name, at.x, at.y, at.z, flags);
        return true;
    }
    // A unit id that is given but unknown falls through to the sound at the point, so the sound is
    // not lost with the unit.
    if (kaRenderableUnit* unit = unitId != kNoId ? FindUnit(unitId) : nullptr) {
        unit->PlaySound(name, false);
        return true;
    }
    // The sound system is handed out through the parameter, and a negative result means failure,
    // so both the result and the pointer are tested.
    wkOwned<wkISoundSystem> sounds;
    if (Core && Core->GetSoundSystem(sounds) >= 0 && sounds)
        sounds->PlaySound(name, SoundGroupUnits, &at);
    return true;
}

// The visited areas of a resumed game. Their size is bounded by the loaded map's, so that a damaged
// packet cannot make the grid huge.
bool clClientHandler::ProcessPackFogOfWar(kaNetPacket& packet) {
    // The leading byte is read and not used: the areas go to the local player whatever it holds.
    packet.ReadU8();
    const uint32_t width = packet.ReadU32();
    const uint32_t height = packet.ReadU32();
    const uint32_t bytes = packet.ReadU32();
    // The map must be loaded and the local player known before this packet arrives: one gives the
    // size limit, the other owns the grid. Without either the packet is reported as failed.
    wkIMap* map = Map ? Map->GetMap() : nullptr;
    clPlayerInfo* local = FindPlayer(LocalSlot);
    if (!map || !local)
        return false;
    const wkMapSize size = map->GetSize();
    // The data consists of pairs of two bytes, so an odd byte count cannot be valid.
    if (width > size.width || height > size.height || bytes % 2 != 0)
        return false;
    FOWVisitedAreas& areas = *local->visitedAreas;
    if (!areas.Resize(width, height))
        return false;
    // The cells are run-length coded: each pair is a value and the number of cells that take it,
    // with the index running on from pair to pair. The bytes 1, 3, 0, 2 set cells 0 to 2 to 1 and
    // cells 3 and 4 to 0. A run of 0 sets nothing, and one pair covers at most 255 cells.
    uint32_t index = 0;
    for (uint32_t pair = 0; pair < bytes / 2; ++pair) {
        const uint8_t value = packet.ReadU8();
        const uint8_t run = packet.ReadU8();
        for (uint8_t i = 0; i < run; ++i)
            areas.SetByIndex(index++, value);
    }
    return true;
}
