// An influence: an effect that lies on one server unit for a while, such as a changed armour or speed,
// poison that eats hit points, the income that a bank adds to its owner or a soldier who riots. The
// template manager keeps one prototype of each name from the influence file; whoever puts an influence
// on a unit clones it there and hands the clone to kaServerUnit::AddInfluence, and the unit owns it from
// then on, updates it once a tick and deletes it when it ends.
//
// This base is also the kind "dummy": no effect of its own, only a container of nested influences that it
// applies, updates and announces together with itself. A kind derives from it, reads its own attributes
// in its constructor after the base has read the common ones, copies its parameters in Clone (starting
// from the base's copy constructor, which resets the running state and clones the children), and calls
// the base Apply, Update and Serialize where its own steps say so. A kind registers its type word in the
// table of kaInfluenceFactory.cpp.
#pragma once

#include "Game/Common/Catalogues/kaItemInfluences.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

class kaServerUnit;
class svrServer;
class wkIStream;

namespace Xml {
class Element;
}

// What the clients show of an influence; only disease, burning touch, poison and armour have a display.
enum class InfluenceKind : uint32_t { Disease = 0, BurningTouch = 1, Poison = 2, Armour = 3, None = 4 };

class kaInfluenceItem : public kaItemInfluence {
public:
    // Reads "name", "type", "single" and the nested "influence" elements (those without "type" are
    // passed over), which the server's template manager builds.
    kaInfluenceItem(svrServer* server, const Xml::Element& element);
    // Deletes the children. It undoes no effect: see Withdraw.
    // The base part of every Clone: server, name, type and single copied, the children cloned (null
    // copies left out), the unit and both flags reset.
    kaInfluenceItem(const kaInfluenceItem& other);
    ~kaInfluenceItem() override;
    kaInfluenceItem& operator=(const kaInfluenceItem&) = delete;

    // A fresh, unapplied copy with its own children; null when memory runs out.
    virtual std::unique_ptr<kaInfluenceItem> Clone() const;
    // Puts the effect on the unit. The base keeps the unit and the flag, switches the display on at every
    // client and applies the children; the last child's answer is the answer. False for a null unit.
    virtual bool Apply(kaServerUnit* unit, bool permanent);
    // One server tick; false when the influence has ended and the unit is to delete it. The base: true
    // without children; false at once when permanent; otherwise true while any child goes on.
    virtual bool Update();
    // The common record, then the children's; a kind appends its own fields after it.
    virtual void Serialize(wkIStream& stream);
    virtual InfluenceKind GetKind() const { return InfluenceKind::None; }
    // The unit takes this influence off while the unit itself goes on existing (its end, RemoveInfluence,
    // or a "single" influence of the same name), just before it is deleted. The kinds that give back what
    // they took do it here; neither the unit's destructor nor the server's release calls it, so nothing
    // touches a unit that is being destroyed. The base passes it to the children.
    virtual void Withdraw();

    // Switches the display of every child and of this influence off at every client.
    void NotifyRemoved() const;
    // Null past the end.
    kaInfluenceItem* GetChild(uint32_t index) const;
    uint32_t GetChildCount() const { return static_cast<uint32_t>(children.size()); }

    const std::string& GetName() const { return name; }
    const std::string& GetType() const { return type; }
    bool IsSingle() const { return single; }
    bool IsApplied() const { return applied; }
    bool IsPermanent() const { return permanent; }
    kaServerUnit* GetUnit() const { return unit; }
    svrServer* GetServer() const { return server; }

protected:
    // Clone with the derived kind's copy constructor; null when memory runs out.
    template <typename Kind>
    static std::unique_ptr<kaInfluenceItem> CloneAs(const Kind& kind);

    // PackInfluenceState for this unit to every occupied player slot.
    void SendState(InfluenceKind kind, bool active) const;

    svrServer* server;
    kaServerUnit* unit = nullptr;
    bool applied = false;
    bool permanent = false;
    std::string name;
    std::string type;
    bool single = false;
    std::vector<std::unique_ptr<kaInfluenceItem>> children;
};

template <typename Kind>
std::unique_ptr<kaInfluenceItem> kaInfluenceItem::CloneAs(const Kind& kind) {
    try {
        return std::make_unique<Kind>(kind);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
