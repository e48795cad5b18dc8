// The scheduled changes of a unit: a new owner or a new template, and a new order.
#pragma once

#include "Game/Server/Core/svrScheduledEvent.h"

#include <cstdint>
#include <memory>
#include <string>

class kaServerUnit;
class svrPlayer;
class svrServer;
class svrUnitBaseCommand;
class kaUnitTemplate;

// Gives a unit to another owner, or makes it a unit of another template under the same id. An event with
// nothing it can do yet stays and is tried in every update.
class svrScheduledEvent_ChangeUnit final : public svrScheduledEvent {
public:
    // The sides that leave the unit's side as it is.
    static constexpr int32_t kAnySide = 3;
    static constexpr int32_t kKeep = -1;

    svrScheduledEvent_ChangeUnit() = default;
    // `newOwner` kKeep keeps the owner, an empty template name the template, `newSide` kKeep or kAnySide
    // the side. Remembers what the unit is now.
    svrScheduledEvent_ChangeUnit(int32_t unitId, int32_t newOwner, bool extraFlag, std::string newTemplate,
                                 int32_t newSide);

    ScheduledEventType GetType() const override { return ScheduledEventType::ChangeUnit; }
    bool Execute() override;
    void Serialize(wkIStream& stream) override;

private:
    void GiveTo(svrServer& server, kaServerUnit& unit, svrPlayer& oldOwner, svrPlayer& newOwner) const;
    void ReplaceStatic(svrServer& server, kaServerUnit& unit, svrPlayer& newOwner,
                       const kaUnitTemplate& replacement) const;
    void ReplaceMobile(svrServer& server, kaServerUnit& unit, svrPlayer& newOwner,
                       const kaUnitTemplate& replacement) const;

    int32_t unitId = -1;
    uint32_t oldOwner = 0;
    uint32_t oldSide = 0;
    std::string oldTemplate;
    int32_t newOwner = kKeep;
    int32_t newSide = kAnySide;
    std::string newTemplate;
    bool found = false;
    bool extraFlag = false;
};

// Gives a unit a new command, optionally in place of its queue.
class svrScheduledEvent_ChangeCommand final : public svrScheduledEvent {
public:
    svrScheduledEvent_ChangeCommand();
    svrScheduledEvent_ChangeCommand(int32_t unitId, bool clearQueue,
                                    std::unique_ptr<svrUnitBaseCommand> command);
    ~svrScheduledEvent_ChangeCommand() override;

    ScheduledEventType GetType() const override { return ScheduledEventType::ChangeCommand; }
    // Finished whether or not the unit still exists.
    bool Execute() override;
    void Serialize(wkIStream& stream) override;

private:
    int32_t unitId = -1;
    bool clearQueue = false;
    // Owned until the unit takes it.
    std::unique_ptr<svrUnitBaseCommand> command;
};
