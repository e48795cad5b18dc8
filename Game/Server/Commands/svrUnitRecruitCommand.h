// Convert a unit by spirit: the recruiter walks up to the target and moves its spirit, one pulse per
// interval, toward its own side; the side change itself is the owning player's conversion check. With
// more recruit orders pending, the recruiter goes on to the nearest neutral candidate.
//
// The recruiter keeps the ids of the units it works on in its own inside list.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrPlayer;

class svrUnitRecruitCommand final : public svrUnitBaseCommand {
public:
    // `amount` of spirit per pulse, `interval` in ms between pulses.
    svrUnitRecruitCommand(kaServerUnit& recruiter, uint32_t targetId, std::string abilityName, float amount,
                          float interval);
    svrUnitRecruitCommand() = default;
    // Sends a recruited unit to the recruiter's rally point and tells the clients that the work ended.
    ~svrUnitRecruitCommand() override;

    UnitCommandType GetType() const override { return UnitCommandType::Recruit; }
    bool Start() override;
    bool Update() override;
    // The recruiter's player is looked up again; one that is gone fails the load.
    void Serialize(wkIStream& stream) override;

    uint32_t GetTargetId() const { return targetId; }

private:
    // The spirit beyond which a target changes sides, seen from each side.
    static constexpr float kGoodThreshold = 59;
    static constexpr float kEvilThreshold = 41;
    // Spirit of an own target beyond which a recruiter with more orders moves on.
    static constexpr float kGoodEnough = 65;
    static constexpr float kEvilEnough = 35;
    static constexpr uint32_t kSearchPauseMs = 3000;
    static constexpr uint32_t kFailPauseMs = 3000;

    bool NeedsWork(const kaServerUnit& target) const;
    bool MovesOn(const kaServerUnit& target) const;
    // true when the recruitment of this target is over.
    bool Approach(kaServerUnit& target);
    bool ApproachFromAfar(kaServerUnit& target);
    bool Pulse(kaServerUnit& target);
    // Whether the conversion has room in the recruiter's player; tells the owner when not.
    bool HasRoomForConvert() const;
    // Steps after the work on this target: the next candidate, the count of orders, the clients.
    bool Conclude(bool converted);
    bool FindNextCandidate();
    void SendToRally(kaServerUnit& target) const;
    bool ShouldSendToRally(const kaServerUnit& target) const;

    uint32_t targetId = kNoUnit;
    std::string abilityName;
    uint32_t lastPulse = 0; // game ms
    uint32_t lastPlan = 0;  // game ms
    bool reservedFlag = false;
    uint8_t recruiterSide = 0;
    float amount = 0;   // spirit per pulse
    float interval = 0; // ms
    uint8_t recruiterPlayerId = 0;
    svrPlayer* recruiterPlayer = nullptr;
    uint32_t reserved = 0;
    uint8_t targetOwner = 0;
    bool begun = false;
    bool recruitSent = false;
    uint32_t failTime = 0; // game ms of the last failed approach in automatic mode; 0 none
    bool effectStopped = false;
    uint32_t lastSearch = 0; // game ms
};
