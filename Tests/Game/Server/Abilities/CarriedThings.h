// A server on a copy of the data whose influence and item catalogues a test may replace, with one
// recording player of each side and the helpers that read what reached them. Probe influences stand in
// for the kinds: each does what its test tells it in Apply and Update and counts what was asked of it.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Stockpile/Xml.h"
#include "Tests/Game/Server/Script/ScriptFixture.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Tests {

// Counts shared between a probe and the test, which outlive the probe.
struct ProbeLog {
    int applies = 0;
    int updates = 0;
    int withdrawals = 0;
    int deletions = 0;
};

class ProbeInfluence : public kaInfluenceItem {
public:
    ProbeInfluence(svrServer* server, const std::string& element, ProbeLog& log);
    ProbeInfluence(const ProbeInfluence& other) = default;
    ~ProbeInfluence() override { ++log->deletions; }

    std::unique_ptr<kaInfluenceItem> Clone() const override { return CloneAs(*this); }
    bool Apply(kaServerUnit* target, bool isPermanent) override;
    bool Update() override;
    void Withdraw() override;
    InfluenceKind GetKind() const override { return kind; }

    InfluenceKind kind = InfluenceKind::None;
    bool applies = true;
    // The answer of Update; by default the influence goes on.
    std::function<bool()> onUpdate;

private:
    ProbeLog* log;
};

// An ability kind that counts its steps and lets the tests reach the steps that the kinds share.
class ProbeAbility : public svrUnitBaseAbility {
public:
    static constexpr uint32_t kTypeId = 99;

    // `ability` is the text of an "ability" element.
    explicit ProbeAbility(const std::string& ability);

    uint32_t GetTypeId() const override { return kTypeId; }
    std::unique_ptr<svrUnitBaseAbility> Clone() const override { return CloneAs(*this); }
    void Update(float /*dt*/) override { ++updates; }
    void Stop() override { ++stops; }

    using svrUnitBaseAbility::ApplyOwnInfluence;
    using svrUnitBaseAbility::CasterAmount;
    using svrUnitBaseAbility::ChangeSpiritBy;
    using svrUnitBaseAbility::DealAreaDamage;
    using svrUnitBaseAbility::DrainSpirit;
    using svrUnitBaseAbility::EndAngel;
    using svrUnitBaseAbility::ForOccupants;
    using svrUnitBaseAbility::ScanArea;
    using svrUnitBaseAbility::SendEffectStart;

    int updates = 0;
    int stops = 0;
};

class CarriedThingsTest : public ScriptTest {
protected:
    static constexpr float kTick = 0.1f;

    // The server goes before the probes' logs.
    ~CarriedThingsTest() override;

    // Writes the given data files (name under Data/, text), then makes the server with two players
    // and starts the game.
    void Start(const std::map<std::string, std::string>& files = {});

    // A unit of the player's, after the tick in which its player first meets it (that tick updates a new
    // unit twice).
    kaServerUnit& Soldier(uint8_t owner = 1, UnitCell cell = {50, 70});
    // A log that outlives the server, and so every probe.
    ProbeLog& NewLog() { return logs.emplace_back(); }
    std::unique_ptr<ProbeInfluence> Probe(const std::string& element, ProbeLog& log) {
        return std::make_unique<ProbeInfluence>(server, element, log);
    }
    // The (unit, kind, active) of every PackInfluenceState the good player received.
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> InfluenceStates() const;

    // Turns the server's ticks of kTick seconds.
    void Tick(uint32_t ticks = 1);

    ListeningPlayer* good = nullptr;
    ListeningPlayer* evil = nullptr;

private:
    std::deque<ProbeLog> logs;
};

} // namespace Tests
