/*
 * Runs a tree of influences: the constructors build or copy the children, and Apply, Update,
 * Withdraw and Serialize pass down to them in the order they were added. Apply records the unit,
 * on which SendState and Serialize rely afterwards. Serialize fills an object that is already
 * built, so reading needs as many children as the writer had.
 */
#include "Game/Server/Influences/kaInfluenceItem.h"

#include "Engine/Api/wkIStream.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceFactory.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Xml.h"

namespace {

constexpr const char* kUnknownUnitText =
    "Cannot find unit, maybe savegame file or other game data is invalid";
constexpr int32_t kNoUnit = -1;

} // namespace

kaInfluenceItem::kaInfluenceItem(svrServer* server, const Xml::Element& element)
    : server(server), name(element.Attr<std::string>("name")), type(element.Attr<std::string>("type")),
      single(element.Attr<int>("single") != 0) {
    for (const Xml::Element child : element.Children("influence")) {
        if (!child.Has("type"))
            continue;
        // A child whose type names no kind is left out without an error, so the number of children
        // depends on the factory's table; Serialize compares that number when it reads.
        if (auto made = CreateInfluenceByType(server, child.Attr<std::string>("type"), child))
            children.push_back(std::move(made));
    }
}

kaInfluenceItem::kaInfluenceItem(const kaInfluenceItem& other)
    : server(other.server), name(other.name), type(other.type), single(other.single) {
    for (const auto& child : other.children)
        if (auto copy = child->Clone())
            children.push_back(std::move(copy));
}

kaInfluenceItem::~kaInfluenceItem() = default;

// A derived kind has to override this: here the object counts as a kaInfluenceItem, and only that
// part of it would be copied.
std::unique_ptr<kaInfluenceItem> kaInfluenceItem::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceItem::Apply(kaServerUnit* target, bool isPermanent) {
    if (!target)
        return false;
    permanent = isPermanent;
    unit = target;
    if (GetKind() != InfluenceKind::None && server) {
        kaNetPacket packet;
        server->SendToAll(BuildPackInfluenceState(packet, static_cast<int32_t>(unit->GetId()),
                                                  static_cast<uint32_t>(GetKind()), true));
    }
    bool result = true;
    for (const auto& child : children)
        result = child->Apply(unit, permanent);
    applied = result;
    return result;
}

bool kaInfluenceItem::Update() {
    if (children.empty())
        return true;
    if (permanent)
        return false;
    bool goesOn = false;
    for (const auto& child : children)
        goesOn = child->Update() || goesOn;
    return goesOn;
}

void kaInfluenceItem::Withdraw() {
    for (const auto& child : children)
        child->Withdraw();
}

void kaInfluenceItem::SendState(InfluenceKind kind, bool active) const {
    // Without a unit there is no id to send, so NotifyRemoved sends nothing for an influence that
    // was never applied.
    if (!server || !unit)
        return;
    kaNetPacket packet;
    BuildPackInfluenceState(packet, static_cast<int32_t>(unit->GetId()), static_cast<uint32_t>(kind), active);
    for (uint32_t slot = 0; slot < svrServer::kPlayerSlots; ++slot)
        if (svrPlayer* player = server->GetSlot(slot))
            player->Send(packet);
}

void kaInfluenceItem::NotifyRemoved() const {
    for (const auto& child : children)
        SendState(child->GetKind(), false);
    if (GetKind() != InfluenceKind::None)
        SendState(GetKind(), false);
}

kaInfluenceItem* kaInfluenceItem::GetChild(uint32_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

void kaInfluenceItem::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, name);
    kaStream::Serialize(stream, type);
    kaStream::Serialize(stream, applied);
    kaStream::Serialize(stream, permanent);
    kaStream::Serialize(stream, single);
    int32_t unitId = unit ? static_cast<int32_t>(unit->GetId()) : kNoUnit;
    uint32_t childCount = GetChildCount();
    kaStream::Serialize(stream, unitId);
    if (stream.IsReading() && unitId != kNoUnit) {
        // The record holds only the unit's id, so the unit must already be known to the server
        // when this is read. An id of -1 skips the lookup and leaves the pointer as it was.
        unit = server ? server->GetUnit(unitId) : nullptr;
        if (!unit) {
            stream.ReportError(kUnknownUnitText);
            throw wkStreamExceptionReport();
        }
    }
    kaStream::Serialize(stream, childCount);
    // Reading creates no children: a record with 2 for an object with 3 is refused here, before
    // the fields of the children could be read out of step.
    if (stream.IsReading() && childCount != GetChildCount())
        throw wkStreamException();
    for (const auto& child : children)
        child->Serialize(stream);
}
