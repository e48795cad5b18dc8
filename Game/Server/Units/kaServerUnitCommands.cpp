// The command queue. A command's own call may clear the queue it stands in (a script event that it
// fires, a shot that destroys its own vehicle): such a command leaves the queue at once but lives until
// its call has returned, and what that call answered is not applied to whatever is at the front by then.
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<svrUnitBaseCommand*>& list, const svrUnitBaseCommand* command) {
    return std::find(list.begin(), list.end(), command) != list.end();
}

} // namespace

template <typename Call>
bool kaServerUnit::RunCommand(svrUnitBaseCommand& command, Call call, bool& result) {
    executing.push_back(&command);
    result = call(command);
    executing.pop_back();
    const auto gone =
        std::find_if(retired.begin(), retired.end(),
                     [&](const std::unique_ptr<svrUnitBaseCommand>& c) { return c.get() == &command; });
    if (gone == retired.end())
        return true;
    if (!Contains(executing, &command))
        retired.erase(gone);
    return false;
}

void kaServerUnit::ClearCommands() {
    if (!commands.empty())
        NotifyCommand(UnitCommandEvent::QueueCleared, 0);
    std::deque<std::unique_ptr<svrUnitBaseCommand>> cleared;
    cleared.swap(commands);
    commandRunning = false;
    for (std::unique_ptr<svrUnitBaseCommand>& command : cleared)
        if (Contains(executing, command.get()))
            retired.push_back(std::move(command));
    // The others are deleted here; their destructors may tell the clients or queue new commands.
    cleared.clear();
}

void kaServerUnit::QueueCommand(std::unique_ptr<svrUnitBaseCommand> command) {
    if (!command || commands.size() >= kMaxQueuedCommands)
        return;
    commands.push_back(std::move(command));
    if (commands.size() == 1)
        ProcessCommands();
}

void kaServerUnit::ProcessCommands() {
    if (commands.empty())
        return;
    if (commandRunning) {
        bool finished = false;
        if (!RunCommand(
                *commands.front(), [](svrUnitBaseCommand& c) { return c.Update(); }, finished))
            return;
        if (!finished)
            return;
        PopCommand();
        commandRunning = false;
    }
    while (!commands.empty()) {
        bool started = false;
        if (!RunCommand(
                *commands.front(), [](svrUnitBaseCommand& c) { return c.Start(); }, started))
            return;
        if (started) {
            commandRunning = true;
            return;
        }
        PopCommand();
    }
}

void kaServerUnit::PopCommand() {
    if (commands.empty())
        return;
    std::unique_ptr<svrUnitBaseCommand> front = std::move(commands.front());
    commands.pop_front();
    if (Contains(executing, front.get()))
        retired.push_back(std::move(front));
}

void kaServerUnit::NotifyCommand(UnitCommandEvent event, uint32_t argument) {
    if (commands.empty())
        return;
    bool ignored = false;
    RunCommand(
        *commands.front(),
        [&](svrUnitBaseCommand& c) {
            c.OnEvent(event, argument);
            return true;
        },
        ignored);
}

UnitCommandType kaServerUnit::GetCurrentCommandType() const {
    return commandRunning && !commands.empty() ? commands.front()->GetType() : UnitCommandType::None;
}

bool kaServerUnit::IsPerformingCommand() const {
    const UnitCommandType type = GetCurrentCommandType();
    return (type == UnitCommandType::Heal && state == StateHealing) ||
           (type == UnitCommandType::Recruit && state == StateRecruiting);
}
