// The empty command of each saved type, and the type-and-record form in which the saved game keeps a
// command.
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"
#include "Game/Server/Commands/svrUnitFollowCommand.h"
#include "Game/Server/Commands/svrUnitLandCommand.h"
#include "Game/Server/Commands/svrUnitPatrolCommand.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Commands/svrUnitTeleportCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"

#include <new>

namespace {

constexpr const char* kUnknownTypeText =
    "Unknown Unit command type was read, maybe savegame file invalid or from previous game version";

template <typename Command>
std::unique_ptr<svrUnitBaseCommand> Make() {
    return std::make_unique<Command>();
}

struct CommandKind {
    UnitCommandType type;
    std::unique_ptr<svrUnitBaseCommand> (*make)();
};

constexpr CommandKind kCommandKinds[] = {
    {UnitCommandType::WalkTo, Make<svrUnitWalkToCommand>},
    {UnitCommandType::Patrol, Make<svrUnitPatrolCommand>},
    {UnitCommandType::Stop, Make<svrUnitStopCommand>},
    {UnitCommandType::Follow, Make<svrUnitFollowCommand>},
    {UnitCommandType::Teleport, Make<svrUnitTeleportCommand>},
    {UnitCommandType::Land, Make<svrUnitLandCommand>},
};

} // namespace

std::unique_ptr<svrUnitBaseCommand> CreateCommandByType(uint32_t type) {
    for (const CommandKind& kind : kCommandKinds)
        if (static_cast<uint32_t>(kind.type) == type)
            return kind.make();
    return nullptr;
}

void SerializeCommandWithType(wkIStream& stream, std::unique_ptr<svrUnitBaseCommand>& command) {
    uint32_t type = command ? static_cast<uint32_t>(command->GetType()) : 0;
    kaStream::Serialize(stream, type);
    if (stream.IsWriting()) {
        if (command)
            command->Serialize(stream);
        return;
    }
    command.reset();
    if (type == static_cast<uint32_t>(UnitCommandType::None))
        return;
    try {
        command = CreateCommandByType(type);
        if (!command) {
            stream.ReportError(kUnknownTypeText);
            throw wkStreamExceptionReport();
        }
        command->Serialize(stream);
    } catch (const std::bad_alloc&) {
        command.reset();
        kaStream::FailMalloc(stream);
    } catch (...) {
        command.reset();
        throw;
    }
}
