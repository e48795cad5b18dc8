/*
 * Builds a unit, ties it to its entity and map, and undoes those ties on destruction. Both
 * constructors end in Construct, which takes identity, map and cell from an entity if there is one
 * and then loads the stats through InitFromTemplate. SetMap settles the id before it registers the
 * unit, so whoever has an id of its own must set it first. The remaining methods reach stats,
 * items, cooldowns and the units inside by kind, slot or index, and ignore a value outside the
 * range.
 */
#include "Game/Common/Units/kaBaseUnit.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <algorithm>

kaBaseUnit::kaBaseUnit(const kaUnitTemplate* unitTemplate, wkICore* core, wkIEntity* entity)
    : core(core), unitTemplate(unitTemplate) {
    Construct(entity);
}

kaBaseUnit::kaBaseUnit(wkICore* core, const kaUnitTemplate* unitTemplate, uint32_t id, wkIEntity* entity,
                       wkIMap* map)
    : core(core), id(id), unitTemplate(unitTemplate), map(map) {
    // Marks the given id as taken, so that a later SetMap keeps it. With kNoId the flag stays
    // false and SetMap asks the map for a new one.
    if (!entity && id != kNoId)
        idAssigned = true;
    Construct(entity);
}

// The order matters: the entity's id comes before SetMap, which would otherwise draw a new one,
// and the map before SetCell, which reports the move to it. During construction these virtual
// calls run this class's versions, not those of a derived class.
void kaBaseUnit::Construct(wkIEntity* givenEntity) {
    entity = givenEntity;
    isStatic = entity != nullptr || (unitTemplate && unitTemplate->isScroll);
    if (entity) {
        id = entity->GetId();
        idAssigned = true;
        SetMap(entity->GetMap());
        const UnitCell at = entity->GetCell();
        SetCell(at.x, at.y);
    }
    InitFromTemplate();
}

kaBaseUnit::~kaBaseUnit() {
    if (entity) {
        if (isStatic) {
            // A placed object belongs to its map and waits there for its next unit.
            entity->Attach(nullptr);
        } else {
            // The entity's id is needed to take it off the map, so this comes before Release.
            if (map)
                map->RemoveEntity(entity->GetId());
            entity->Release();
        }
        entity = nullptr;
    }
    if (map)
        map->RemoveUnit(*this);
}

void kaBaseUnit::SetId(uint32_t value) {
    id = value;
    idAssigned = true;
}

void kaBaseUnit::SetMap(wkIMap* newMap) {
    // Passing the current map skips the removal but still reaches AddUnit below; that is how a map
    // merely stored by the constructor gets its unit registered.
    if (map && newMap != map)
        map->RemoveUnit(*this);
    map = newMap;
    if (!map)
        return;
    if (!idAssigned)
        SetId(map->NewUnitId());
    map->AddUnit(*this);
}

void kaBaseUnit::SetSpirit(float value) {
    spirit = std::clamp(value, 0.0f, kMaxSpirit);
}

float kaBaseUnit::GetStat(uint32_t kind) const {
    switch (kind) {
    case StatHealth:
        return GetHealth();
    case StatDamage:
        return GetDamage();
    case StatAttackTime:
        return GetAttackTime();
    case StatExperience:
        return GetExperience();
    case StatSpirit:
        return GetSpirit();
    case StatArmor:
        return GetArmor();
    // Walk speed and speed factor end here too: SetStat accepts those kinds, but reading them
    // gives 0.
    default:
        return 0;
    }
}

void kaBaseUnit::SetStat(uint32_t kind, float value) {
    switch (kind) {
    case StatHealth:
        return SetHealth(value);
    case StatDamage:
        return SetDamage(value);
    case StatAttackTime:
        return SetAttackTime(value);
    case StatExperience:
        return SetExperience(value);
    case StatSpirit:
        return SetSpirit(value);
    case StatArmor:
        return SetArmor(value);
    case StatWalkSpeed:
        return SetWalkSpeed(value);
    case StatSpeedFactor:
        return SetSpeedFactor(value);
    default:
        return;
    }
}

wkPoint3 kaBaseUnit::GetWorldPosition() const {
    // The cell's y runs along the world's z axis; the height is left at 0.
    return {cell.x * kWorldUnitsPerCell, 0.0f, cell.y * kWorldUnitsPerCell};
}

bool kaBaseUnit::CanContainType(const std::string& typeName) const {
    return containerTypes.IndexOf(typeName) >= 0;
}

bool kaBaseUnit::CanMove() const {
    // A container that needs 2 units inside stays put with 1. A need of 0 never holds the unit
    // back.
    if (insideUnits.GetCount() < containerCanMove)
        return false;
    return !(unitTemplate && unitTemplate->isScroll);
}

uint32_t kaBaseUnit::GetInsideUnit(uint32_t i) const {
    return i < insideUnits.GetCount() ? insideUnits[i] : 0;
}

void kaBaseUnit::RemoveInsideUnit(uint32_t unitId) {
    const int32_t index = insideUnits.IndexOf(unitId);
    if (index >= 0)
        insideUnits.RemoveAt(static_cast<uint32_t>(index));
}

bool kaBaseUnit::UseItem(uint32_t slot, float duration) {
    if (slot >= kItemSlots || !items[slot])
        return false;
    // An item with 2 uses left returns 1 and stays, then returns 0 and its slot is emptied.
    // Pointers from GetItem to that item dangle afterwards.
    if (items[slot]->Use(duration) == 0)
        items[slot].reset();
    return true;
}

void kaBaseUnit::RemoveItem(uint32_t slot) {
    if (slot < kItemSlots)
        items[slot].reset();
}

bool kaBaseUnit::HasItem(const std::string& typeWord) const {
    return std::any_of(items.begin(), items.end(),
                       [&](const auto& item) { return item && item->GetTemplate().typeWord == typeWord; });
}

uint32_t kaBaseUnit::GetItemCount() const {
    return static_cast<uint32_t>(
        std::count_if(items.begin(), items.end(), [](const auto& item) { return !!item; }));
}

kaBaseItem* kaBaseUnit::GetItem(uint32_t slot) const {
    return slot < kItemSlots ? items[slot].get() : nullptr;
}

float kaBaseUnit::GetProduceCooldown(uint32_t i) const {
    return i < produceCooldowns.GetCount() ? produceCooldowns[i] : 0.0f;
}

void kaBaseUnit::SetProduceCooldown(uint32_t i, float seconds) {
    if (i < produceCooldowns.GetCount())
        produceCooldowns[i] = seconds;
}

// The rally point is either a cell or a unit, so setting one clears the other.
void kaBaseUnit::SetRallyCell(UnitCell value) {
    rallyCell = value;
    rallyUnit = kNoId;
}

void kaBaseUnit::SetRallyUnit(uint32_t unitId) {
    rallyUnit = unitId;
    rallyCell = kNoCell;
}

// Overwrites current values as well as base ones: a unit with 40 of 100 hit points is back at 100
// after the call. The walk speed override and the speed factor are not touched.
void kaBaseUnit::InitFromTemplate() {
    if (!unitTemplate)
        return;
    const kaUnitTemplate& from = *unitTemplate;
    health = from.hitPoints;
    damage = from.damage;
    attackTime = from.attackTime; // the template holds milliseconds already
    experience = from.experience;
    spirit = from.spirit;
    armor = from.armor;
    viewRange = from.viewRange;
    shootRange = from.shootRange;
    rotateAngle = from.rotateAngle;
    containerCanMove = static_cast<uint32_t>(from.containerCanMove);
    containerTypes = from.containerTypes;
    trainPrice = from.trainPrice;
    trainTime = from.trainTime;
    spiritBonus = from.spiritBonus;
    ppm = from.ppm;
    spm = from.spm;
    spiritNeed = from.spiritNeed;
    expNeed = from.expNeed;
    maxItems = static_cast<uint32_t>(from.maxItems);
    // These flags are only ever set, so a unit that changes template keeps them.
    if (from.baseType == "Vehicle") {
        vehicle = true;
        // The category counts only for vehicles; an angel whose category is Airborne does not get
        // the airborne flag here.
        if (from.baseCat == "Airborne")
            airborne = true;
        else if (from.baseCat == "Turret")
            turret = true;
    } else if (from.baseType == "Angel") {
        angel = true;
    }
    // Appended, not replaced: an upgraded unit keeps the cooldowns of its former products in front.
    for (uint32_t i = 0; i < from.canProd.GetCount(); ++i)
        produceCooldowns.PushBack(0.0f);
}
