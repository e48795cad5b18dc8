// A training centre's lessons ("UniversalTC"): every period, except while the building trains, each idle
// unit inside whose template has spirit gains its template's spirit per minute for the period, within
// 0..100, and the owner pays the unit's price per minute for the period whenever the whole part of its
// spirit changes. The owner's money may go below 0.
#pragma once

#include "Game/Server/Influences/kaInfluenceBuildingWork.h"

class kaInfluenceUniversalTC final : public kaInfluenceBuildingWork {
public:
    kaInfluenceUniversalTC(svrServer* server, const Xml::Element& element)
        : kaInfluenceBuildingWork(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceUniversalTC(const kaInfluenceUniversalTC& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    // The common part, then the duration and the time left.
    void Serialize(wkIStream& stream) override;

private:
    bool Work(kaServerUnit& building) override;
    // The price of this period's lesson for the student; 0 when the lesson changed nothing to show.
    float Teach(kaServerUnit& student) const;
};
