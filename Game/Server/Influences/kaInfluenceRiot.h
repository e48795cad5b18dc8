// Makes its unit riot for "duration" seconds ("riot"): every "timeinterval" seconds it picks a fighting
// unit of either side in its own 64 x 64-cell sector and attacks it, and at the end its commands are
// cleared. It is only applied where a target is found at once. The unit that started the riot can be
// spared: rioters never pick it. "area" is kept with it and does not limit the search.
#pragma once

#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cstdint>

class kaInfluenceRiot final : public kaInfluenceItem {
public:
    kaInfluenceRiot(svrServer* server, const Xml::Element& element);
    // A clone of the prototype; it spares nobody yet.
    explicit kaInfluenceRiot(const kaInfluenceRiot& prototype);

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    bool Apply(kaServerUnit* target, bool isPermanent) override;
    bool Update() override;
    // The common part, then duration, time left, area, time to the next search, the interval and the
    // spared unit's id (-1 when there is none, or it has left the game).
    void Serialize(wkIStream& stream) override;

    // Kept as an id, so that a spared unit that leaves the game is simply no longer there.
    void SetSparedUnit(const kaServerUnit* spared) {
        sparedUnitId = spared ? static_cast<int32_t>(spared->GetId()) : -1;
    }
    int32_t GetSparedUnitId() const { return sparedUnitId; }

private:
    // Sets the rioter on a target of its sector; false when it is attacking already or finds none.
    bool FindTarget(kaServerUnit& rioter) const;
    bool IsCandidate(const kaServerUnit& rioter, const kaServerUnit& other) const;
    void SerializeSparedUnit(wkIStream& stream);

    float duration = 0; // seconds
    float remaining = 0;
    float area = 0;
    float intervalRemaining = 0;
    float timeInterval = 0; // seconds
    int32_t sparedUnitId = -1;
};
