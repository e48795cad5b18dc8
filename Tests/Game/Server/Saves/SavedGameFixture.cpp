/*
 * Drives a game server through a test client: it starts a single-player game, fills it with many
 * kinds of state and asks for saves over the wire. A test starts with Play or its own join, may
 * add an enemy and call MakeBusy, then sends RequestSave and reads the server's answer from the
 * client. The helpers that send a packet also turn one tick, so the server has had its turn when
 * they return. The file helpers let a test compare or damage the bytes on disk, and ConnectLoader
 * brings the client that takes up a game after a resume.
 */
#include "SavedGameFixture.h"

#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Commands/svrUnitAfflictionCommand.h"
#include "Game/Server/Commands/svrUnitCoercionCommand.h"
#include "Game/Server/Commands/svrUnitDetoxCommand.h"
#include "Game/Server/Commands/svrUnitDivineHealCommand.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitFollowCommand.h"
#include "Game/Server/Commands/svrUnitHealCommand.h"
#include "Game/Server/Commands/svrUnitHeistCommand.h"
#include "Game/Server/Commands/svrUnitLandCommand.h"
#include "Game/Server/Commands/svrUnitLeaveCommand.h"
#include "Game/Server/Commands/svrUnitMountTurretCommand.h"
#include "Game/Server/Commands/svrUnitPatrolCommand.h"
#include "Game/Server/Commands/svrUnitPickpocketCommand.h"
#include "Game/Server/Commands/svrUnitPossesionCommand.h"
#include "Game/Server/Commands/svrUnitRecruitCommand.h"
#include "Game/Server/Commands/svrUnitSabotageCommand.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Commands/svrUnitTeleportCommand.h"
#include "Game/Server/Commands/svrUnitTouchCommand.h"
#include "Game/Server/Commands/svrUnitWalkAttackCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Stockpile/Folders.h"
#include "Tests/Game/Common/Units/MemoryStream.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace Tests {
namespace {

// Every influence of the shipped catalogue.
constexpr const char* kInfluences[] = {
    "Poison",     "BurningTouch",  "Disease", "Listen",  "Bless",       "CrowdWorship", "Draft", "WarCry",
    "Sanctuary",  "AngelGuardian", "Riot",    "Perform", "Medkit",      "Fortune",      "Haste", "IronSkin",
    "Adrenaline", "cook",          "bank",    "heal",    "UniversalTC", "repair"};

// The rows along the middle avenue where the two sides face each other.
constexpr int16_t kGoodRow = 94;
// Four cells from the good row, so units at the same x stand opposite each other.
constexpr int16_t kEvilRow = 98;
// The last id tried, itself included, for unit and item templates alike; ids without a template
// are skipped.
constexpr uint32_t kLastTemplateId = 400;
// Where the unit that holds every order stands, away from the fight.
constexpr UnitCell kQueueKeeperCell{150, 20};

} // namespace

TestClient& SavedGameTest::Play() {
    // The population spawner's slot, as the server thread takes it before the first client comes.
    Server().PutPlayer(std::make_unique<svrAIPlayer>(Server(), 0, true));
    TestClient& host = JoinAsHost("Anna");
    StartGame();
    return host;
}

// Sends the save request with the view that belongs in the file. The fields must follow this
// order: the name, the camera floats with no count before them, the selection with its count, then
// the groups. A single group 1 holding units 5 and 6 is written as 1, 1, 2, 5, 6: the number of
// groups, the group, its size and its ids.
void SavedGameTest::RequestSave(TestClient& client, const std::string& name, const SavedView& view) {
    kaNetPacket packet;
    packet.Begin(PackSaveGameRequest);
    packet.WriteString(name);
    for (float value : view.camera)
        packet.WriteFloat(value);
    packet.WriteU32(static_cast<uint32_t>(view.selection.size()));
    for (uint32_t id : view.selection)
        packet.WriteU32(id);
    packet.WriteU32(static_cast<uint32_t>(view.groups.size()));
    for (const auto& [group, ids] : view.groups) {
        packet.WriteU32(group);
        packet.WriteU32(static_cast<uint32_t>(ids.size()));
        for (uint32_t id : ids)
            packet.WriteU32(id);
    }
    client.Send(packet);
    // Callers read PackSaveFinished straight after this call, so the tick belongs here. In the
    // test of a killed process the signal also arrives before this returns.
    Tick();
}

void SavedGameTest::SendActiveHints(TestClient& client, const std::vector<uint32_t>& hints) {
    kaNetPacket packet;
    packet.Begin(PackActiveHints);
    packet.WriteU32(static_cast<uint32_t>(hints.size()));
    for (uint32_t hint : hints)
        packet.WriteU32(hint);
    client.Send(packet);
    Tick();
}

// Finds the host as the network player in the lowest slot. The cast gives null for an empty slot
// and for a player of another class, so both are passed over. Somebody must have joined first, or
// the search ends in the exception.
svrNetworkPlayer& SavedGameTest::Host() const {
    for (uint32_t slot = 0; slot < svrServer::kPlayerSlots; ++slot)
        if (auto* player = dynamic_cast<svrNetworkPlayer*>(Server().GetSlot(slot)))
            return *player;
    throw std::logic_error("no network player");
}

// The server takes ownership of the new player, so the reference is read back from slot 2. It
// belongs to the present server's player: the long game looks the slot up again each tick instead
// of keeping it across loads.
svrPlayer& SavedGameTest::AddEnemy() {
    Server().PutPlayer(std::make_unique<svrPlayer>(Server(), 2, 2));
    return *Server().GetSlot(2);
}

// Returns null when the name has no template for the owner's side, or when the server knows no
// unit by the new id. A test that depends on the unit has to check the result.
kaServerUnit* SavedGameTest::Place(const std::string& templateName, svrPlayer& owner, UnitCell cell) {
    const kaUnitTemplate* unitTemplate =
        Server().GetUnitTemplates()->FindByName(templateName, owner.GetSide() == 2);
    if (!unitTemplate)
        return nullptr;
    const int32_t id = owner.CreateUnit(unitTemplate->id, cell.x, cell.y, -1, 0, -1, 0, 0, -1, -1, 3, 3);
    return Server().GetUnit(id);
}

// Needs a running game with a host, and an enemy from AddEnemy. The assertions inside end only
// this function, not the test that called it. Nothing here turns a tick until SendActiveHints at
// the end, so all units, orders, influences and items are in place before the game moves on.
void SavedGameTest::MakeBusy(TestClient& client, svrPlayer& enemy) {
    svrServer& server = Server();
    svrNetworkPlayer& host = Host();
    std::vector<kaServerUnit*> goods, evils;
    int16_t goodX = 8, evilX = 8;
    for (uint32_t id = 0; id <= kLastTemplateId; ++id) {
        const kaUnitTemplate* unitTemplate = server.GetUnitTemplates()->FindById(id);
        if (!unitTemplate || unitTemplate->isScroll || unitTemplate->behaviour == "building" ||
            unitTemplate->behaviour == "civilian")
            continue;
        const bool evil = id >= kaUnitTemplate::kFirstEvilId;
        svrPlayer& owner = evil ? enemy : static_cast<svrPlayer&>(host);
        int16_t& x = evil ? evilX : goodX;
        // A full row skips the template but not the loop, since later ids may belong to the other
        // side. Starting at 8 in steps of 3, the last place used is 182; the next would be 185.
        if (x > 184)
            continue;
        const int32_t made =
            owner.CreateUnit(unitTemplate->id, x, evil ? kEvilRow : kGoodRow, -1, 0, -1, 0, 0, -1, -1, 3, 3);
        // The place is used up even if no unit came of it, so a failed creation leaves a gap in
        // the row and the index in the list no longer gives the x.
        x += 3;
        if (kaServerUnit* unit = server.GetUnit(made))
            (evil ? evils : goods).push_back(unit);
    }
    // The code below relies on these sizes: it indexes the lists directly, takes remainders by
    // their lengths, and gives 23 orders and up to 22 influences to different units.
    ASSERT_GT(goods.size(), 25u);
    ASSERT_GT(evils.size(), 25u);

    // Every unit acts on its own, and every ability of every unit starts at the unit across the avenue.
    for (size_t i = 0; i < goods.size() + evils.size(); ++i) {
        const bool evil = i >= goods.size();
        kaServerUnit& unit = evil ? *evils[i - goods.size()] : *goods[i];
        // The remainder pairs rows of unequal length. With 30 good and 40 evil units, evil unit 35
        // gets good unit 5 across from it.
        kaServerUnit& across = evil ? *goods[(i - goods.size()) % goods.size()] : *evils[i % evils.size()];
        unit.ChangeAutoAbilities(true);
        unit.ChangeAggressive(true);
        for (uint32_t a = 0; a < unit.GetAbilityCount(); ++a) {
            svrUnitBaseAbility* ability = unit.GetAbilityByIndex(a);
            // Start takes no arguments, so the owner and both forms of the target have to be set
            // before it.
            ability->SetOwner(&unit);
            ability->SetTargetUnit(&across);
            ability->SetTargetPoint(across.GetCell());
            ability->Start();
        }
    }

    // The number passed is the order's place in the list below, counted from 0. Shoot is number 3,
    // so in the first round goods[3] shoots at evils[3].
    auto target = [&](size_t i) { return evils[i % evils.size()]->GetId(); };
    // One order of every type, in type order, each to the unit that `next` gives.
    const auto everyOrder = [&](const std::function<kaServerUnit&()>& next) {
        // `next` is called once for each order, so the caller decides whether the orders go to
        // many units or all to one. The healing orders aim at good units, the others that need a
        // victim at evil ones.
        std::vector<std::unique_ptr<svrUnitBaseCommand>> orders;
        orders.push_back(std::make_unique<svrUnitWalkToCommand>(next(), UnitCell{60, 120}, true));
        orders.push_back(std::make_unique<svrUnitPatrolCommand>(next(), UnitCell{20, 94}, UnitCell{60, 80}));
        orders.push_back(std::make_unique<svrUnitStopCommand>(next()));
        orders.push_back(std::make_unique<svrUnitShootCommand>(next(), target(3), true));
        orders.push_back(std::make_unique<svrUnitEnterCommand>(next(), target(4), 12, 300.0f, 4.0f));
        orders.push_back(std::make_unique<svrUnitEnterToCommand>(next(), target(5), true, 5.0f));
        orders.push_back(std::make_unique<svrUnitLeaveCommand>(next(), true, target(6), false));
        orders.push_back(std::make_unique<svrUnitRecruitCommand>(next(), target(7), "Recruit", 2.0f, 500.0f));
        orders.push_back(
            std::make_unique<svrUnitHealCommand>(next(), goods[0]->GetId(), "Heal", 20.0f, 1000.0f));
        orders.push_back(std::make_unique<svrUnitTouchCommand>(next(), target(9), "Poison", "Poison"));
        orders.push_back(std::make_unique<svrUnitDetoxCommand>(next(), goods[1]->GetId(), "Detox"));
        orders.push_back(std::make_unique<svrUnitDivineHealCommand>(next(), goods[2]->GetId(), "DivineHeal"));
        orders.push_back(std::make_unique<svrUnitSabotageCommand>(next(), target(12), "Sabotage", 400.0f));
        orders.push_back(
            std::make_unique<svrUnitPickpocketCommand>(next(), target(13), "Pickpocket", 300.0f));
        orders.push_back(std::make_unique<svrUnitPossesionCommand>(next(), target(14), "Possesion"));
        orders.push_back(std::make_unique<svrUnitAfflictionCommand>(next(), target(15), "Affliction"));
        orders.push_back(std::make_unique<svrUnitCoercionCommand>(next(), target(16), "Coercion"));
        orders.push_back(
            std::make_unique<svrUnitHeistCommand>(next(), target(17), "Heist", 1000.0f, 50.0f, 8.0f));
        orders.push_back(std::make_unique<svrUnitFollowCommand>(next(), target(18)));
        orders.push_back(std::make_unique<svrUnitWalkAttackCommand>(next(), UnitCell{120, 98}, true));
        orders.push_back(std::make_unique<svrUnitMountTurretCommand>(next(), UnitCell{70, 92}, 100.0f, 5.0f,
                                                                     "MountTurret", "Turret"));
        orders.push_back(std::make_unique<svrUnitTeleportCommand>(next(), target(21)));
        orders.push_back(
            std::make_unique<svrUnitLandCommand>(next(), false, 2.0f, svrUnitBaseCommand::kNoUnit));
        return orders;
    };
    // Orders of every command type, each to a unit of its own.
    size_t n = 0;
    // The counter runs from 0 to 22, below the size asserted above, so no unit gets two of these
    // orders.
    std::vector<std::unique_ptr<svrUnitBaseCommand>> orders =
        everyOrder([&]() -> kaServerUnit& { return *goods[n++ % goods.size()]; });
    for (std::unique_ptr<svrUnitBaseCommand>& order : orders) {
        // The unit is fetched before the order is moved into its queue, because the pointer is
        // empty afterwards.
        kaServerUnit& unit = *order->GetUnit();
        unit.ClearCommands();
        unit.QueueCommand(std::move(order));
        // A second order waits behind the first.
        unit.QueueCommand(std::make_unique<svrUnitWalkToCommand>(unit, UnitCell{100, 90}, false));
    }
    // Most of those orders end at once; a unit away from the fight patrols for good and holds one order
    // of every other type queued behind, so that every command's record is in every file saved later.
    kaServerUnit* keeper = Place("Soldier", host, kQueueKeeperCell);
    ASSERT_NE(keeper, nullptr);
    std::vector<std::unique_ptr<svrUnitBaseCommand>> queued =
        everyOrder([&]() -> kaServerUnit& { return *keeper; });
    // Whatever the keeper already had to do must go first, so that the endless patrol is at the
    // front and holds back the rest.
    keeper->ClearCommands();
    keeper->QueueCommand(
        std::make_unique<svrUnitPatrolCommand>(*keeper, kQueueKeeperCell, UnitCell{kQueueKeeperCell.x, 16}));
    // The list's own patrol is left out, as the keeper already has one; the other 22 orders queue
    // behind it.
    for (std::unique_ptr<svrUnitBaseCommand>& order : queued)
        if (order->GetType() != UnitCommandType::Patrol)
            keeper->QueueCommand(std::move(order));
    queueKeeper = keeper->GetId();

    // Every influence, on the good units from the far end of the row.
    const kaInfluenceTemplateManager& influences = *server.GetInfluenceTemplates();
    // Counted down before use, and only for a name that the catalogue knows. With 26 good units
    // the first influence goes to goods[25] and the twenty-second to goods[4].
    size_t k = goods.size();
    for (const char* name : kInfluences)
        if (auto influence = influences.CloneInfluence(name))
            goods[--k % goods.size()]->AddInfluence(std::move(influence), false);

    // Items in units' slots and the player's, production in a building of the host.
    const kaItemTemplateManager& items = *server.GetItemTemplates();
    // Deals one item of each template round the row, starting again at goods[0] when there are
    // more items than units.
    size_t carrier = 0;
    for (uint32_t id = 0; id <= kLastTemplateId; ++id)
        if (const kaItemTemplate* itemTemplate = items.FindById(id)) {
            auto item = std::make_unique<kaBaseItem>(*itemTemplate);
            goods[carrier++ % goods.size()]->AddItem(item, nullptr, -1);
        }
    for (int32_t slot = 0; slot < static_cast<int32_t>(svrPlayer::kItemSlots); ++slot)
        host.AddItem(slot);
    // Takes the first building found and stops there. It changes hands before the two productions
    // are queued, so they are the host's. A map without buildings simply gets no production.
    for (const auto& [id, unit] : server.GetUnits())
        if (unit->GetUnitClass() == ServerUnitClass::Building) {
            unit->SetOwner(host.GetId());
            unit->QueueProduction(goods[0]->GetTemplate()->id, 30.0f, 100.0f, -1, unit->GetCell());
            unit->QueueProduction(goods[1]->GetTemplate()->id, 40.0f, 150.0f, -1, unit->GetCell());
            break;
        }

    g_scriptManager.VariableSet(g_scriptManager.VariableRegister("saved_var"), "seven");
    host.AddObjective(false, true, 101, 201, 0);
    host.AddObjective(false, false, 102, 0, 1);
    // Changes the first of the two objectives just added, so it must come after them; 102 keeps
    // the state it was added with.
    host.SetObjectiveState(101, 2, 0);
    host.SetClientTimer(90);
    host.SetClientCountdown(-30);
    SendActiveHints(client, {301, 302});
}

// Joins the name without checking it, so a test can also look for files that a refused name such
// as "a/b.sav" might have left.
std::filesystem::path SavedGameTest::SavePath(const std::string& name) {
    return Folders::UserFolder() / "SaveGames" / name;
}

// A file that is missing or cannot be opened gives an empty vector and no error. Tests that
// compare two reads therefore also assert a least size.
std::vector<uint8_t> SavedGameTest::ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, so no tail of a longer earlier one remains; an empty vector leaves an
// empty file. The stream creates no folders, so the save folder must already exist.
void SavedGameTest::WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Serializes the running server into memory, with neither a request nor a file on disk. The
// version is set before the server writes; 1 is the only one that loading accepts.
std::vector<uint8_t> SavedGameTest::Body() {
    MemoryStream stream;
    stream.SetVersion(1);
    Server().Serialize(stream);
    return stream.Bytes();
}

// Call it after Resume, as the first connection is the one that takes up the saved game. After its
// tick the load has been tried, and HasLoadFailed tells the outcome.
TestClient& SavedGameTest::ConnectLoader() {
    TestClient& client = Connect();
    Tick();
    return client;
}

} // namespace Tests
