// Adds "amount" to the current movement speed of its unit for a time ("speed"), in world units a
// second.
#pragma once

#include "Game/Server/Influences/kaInfluenceTimedChange.h"

class kaInfluenceSpeed final : public kaInfluenceTimedChange {
public:
    kaInfluenceSpeed(svrServer* server, const Xml::Element& element)
        : kaInfluenceTimedChange(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceSpeed(const kaInfluenceSpeed& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;

private:
    void Change(kaServerUnit& target) override;
    void ChangeBack(kaServerUnit& target) override;
};
