// The empty command of each saved type, and the type-and-record form in which the saved game keeps a
// command.
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Units/kaStreamSerialize.h"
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

#include <new>

namespace {

constexpr const char* kUnknownTypeText =
    "Unknown Unit command type was read, maybe savegame file invalid or from previous game version";

// Gives every command class a maker with the same signature, so that plain function pointers can
// fill a constant table. The class needs a public default constructor, which is the empty command
// that its Serialize then fills.
template <typename Command>
std::unique_ptr<svrUnitBaseCommand> Make() {
    return std::make_unique<Command>();
}

// One row of the table: a saved type number and the function that makes its empty command.
struct CommandKind {
    UnitCommandType type;
    std::unique_ptr<svrUnitBaseCommand> (*make)();
};

// A new command class needs a row here as well as its own GetType. Writing does not consult this
// table, so a type without a row saves without complaint and fails only when the game is loaded.
// None has no row, because it stands for the absence of a command.
constexpr CommandKind kCommandKinds[] = {
    {UnitCommandType::WalkTo, Make<svrUnitWalkToCommand>},
    {UnitCommandType::Patrol, Make<svrUnitPatrolCommand>},
    {UnitCommandType::Stop, Make<svrUnitStopCommand>},
    {UnitCommandType::Shoot, Make<svrUnitShootCommand>},
    {UnitCommandType::Enter, Make<svrUnitEnterCommand>},
    {UnitCommandType::EnterTo, Make<svrUnitEnterToCommand>},
    {UnitCommandType::Leave, Make<svrUnitLeaveCommand>},
    {UnitCommandType::Recruit, Make<svrUnitRecruitCommand>},
    {UnitCommandType::Heal, Make<svrUnitHealCommand>},
    {UnitCommandType::Touch, Make<svrUnitTouchCommand>},
    {UnitCommandType::Detox, Make<svrUnitDetoxCommand>},
    {UnitCommandType::DivineHeal, Make<svrUnitDivineHealCommand>},
    {UnitCommandType::Sabotage, Make<svrUnitSabotageCommand>},
    {UnitCommandType::Pickpocket, Make<svrUnitPickpocketCommand>},
    {UnitCommandType::Possesion, Make<svrUnitPossesionCommand>},
    {UnitCommandType::Affliction, Make<svrUnitAfflictionCommand>},
    {UnitCommandType::Coercion, Make<svrUnitCoercionCommand>},
    {UnitCommandType::Heist, Make<svrUnitHeistCommand>},
    {UnitCommandType::Follow, Make<svrUnitFollowCommand>},
    {UnitCommandType::WalkAttack, Make<svrUnitWalkAttackCommand>},
    {UnitCommandType::MountTurret, Make<svrUnitMountTurretCommand>},
    {UnitCommandType::Teleport, Make<svrUnitTeleportCommand>},
    {UnitCommandType::Land, Make<svrUnitLandCommand>},
};

} // namespace

// Type 17 gives an empty coercion command; 0 and 24 match no row and give null. The number comes
// straight from the stream, so it is compared as an integer and not cast to the enum.
std::unique_ptr<svrUnitBaseCommand> CreateCommandByType(uint32_t type) {
    for (const CommandKind& kind : kCommandKinds)
        if (static_cast<uint32_t>(kind.type) == type)
            return kind.make();
    return nullptr;
}

void SerializeCommandWithType(wkIStream& stream, std::unique_ptr<svrUnitBaseCommand>& command) {
    // One variable serves both directions: writing sends the value set here, and reading replaces
    // it with the stored one.
    uint32_t type = command ? static_cast<uint32_t>(command->GetType()) : 0;
    kaStream::Serialize(stream, type);
    if (stream.IsWriting()) {
        // Without a command the type 0 written above is the whole record.
        if (command)
            command->Serialize(stream);
        return;
    }
    // The old command goes before the type is looked at, so a stored type 0 leaves the caller with
    // null and not with its previous command.
    command.reset();
    if (type == static_cast<uint32_t>(UnitCommandType::None))
        return;
    try {
        command = CreateCommandByType(type);
        // Type 0 has already returned, so null here can only mean a type without a row.
        if (!command) {
            stream.ReportError(kUnknownTypeText);
            throw wkStreamExceptionReport();
        }
        // The record starts with the unit's id, and the base Serialize throws when the game does
        // not know that unit, so this call can fail even for a valid type.
        command->Serialize(stream);
    } catch (const std::bad_alloc&) {
        // The partly read command is freed first, so the caller is not left holding it when memory
        // runs out.
        command.reset();
        kaStream::FailMalloc(stream);
    } catch (...) {
        // Catches the unknown type thrown above as well as any failure inside the record. The
        // caller gets the same exception, with the command null and not half filled.
        command.reset();
        throw;
    }
}
