#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include "Game/Common/Util/kaFloatToInt.h"
#include "Stockpile/Xml.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kCellSize = 10.0f;

struct SoundRun {
    const char* element;
    UnitSound slot;
};

constexpr SoundRun kSoundRuns[] = {
    {"step", UnitSound::Step},       {"click", UnitSound::Click},
    {"confirm", UnitSound::Confirm}, {"decline", UnitSound::Decline},
    {"attack", UnitSound::Attack},   {"hit", UnitSound::Hit},
    {"help", UnitSound::Help},       {"turretrotate", UnitSound::TurretRotate},
    {"idle", UnitSound::Idle},       {"groupselect", UnitSound::GroupSelect},
};

struct ScrollCategory {
    const char* cat;
    ScrollKind kind;
};

constexpr ScrollCategory kScrollCategories[] = {
    {"Messenger", ScrollKind::Messenger}, {"Water", ScrollKind::Water},     {"Worship", ScrollKind::Worship},
    {"Guardian", ScrollKind::Guardian},   {"Harvest", ScrollKind::Harvest}, {"Spawner", ScrollKind::Spawner},
};

float ChildValue(const Xml::Element& parent, const char* child, float fallback) {
    return parent.Child(child).Attr<float>("value", fallback);
}

// Appends the named attribute of every child of that name; children without it are skipped.
void ReadNames(const Xml::Element& list, const char* child, const char* attribute,
               kaArray<std::string>& out) {
    for (Xml::Element entry : list.Children(child)) {
        if (const char* value = entry.Raw(attribute))
            out.PushBack(value);
    }
}

std::string NameAt(const kaArray<std::string>& list, uint32_t i) {
    return i < list.GetCount() ? list[i] : std::string();
}

} // namespace

bool kaUnitTemplate::Parse(const Xml::Element& unit) {
    const auto parsedId = unit.Get<int>("id");
    if (!unit.Has("name") || !parsedId)
        return false;
    name = unit.Attr<std::string>("name");
    id = static_cast<uint32_t>(*parsedId);
    displayName = unit.Attr<std::string>("unit_name", name);
    isFemale = displayName.find("woman") != std::string::npos;
    description = unit.Attr<std::string>("description");
    forcedName = unit.Attr<std::string>("forcename");

    ParseModel(unit);
    ParseSpeed(unit.Child("speed"));
    ParseStats(unit.Child("stats"));
    ParseTrain(unit.Child("train"));
    ParseLists(unit);
    ParseContainer(unit.Child("container"));
    ParseRanges(unit);
    behaviour = unit.Child("ai").Child("behaviour").Attr<std::string>("type", behaviour);
    ParseAttack(unit.Child("attack"));
    ParseTurret(unit.Child("turret"));
    ParseBase(unit.Child("base"));
    ParseSounds(unit.Child("sounds"));
    return true;
}

void kaUnitTemplate::ParseModel(const Xml::Element& unit) {
    const Xml::Element model = unit.Child("model");
    modelName = model.Attr<std::string>("name");
    sizeX = model.Attr<float>("sizex", 0);
    sizeY = model.Attr<float>("sizey", 0);
    if (sizeX > 0 && sizeY > 0) {
        const auto half = kaFloatToInt<int16_t>(std::floor(std::max(sizeX, sizeY) / 2 / kCellSize));
        footprint = {half, half};
    }
    const Xml::Element fix = unit.Child("BBFix");
    bbFixX = fix.Attr<float>("sizex", 0);
    bbFixY = fix.Attr<float>("sizey", 0);
    heightFix = unit.Child("height_fix").Attr<float>("value", 0);
}

void kaUnitTemplate::ParseSpeed(const Xml::Element& speed) {
    walkSpeed = ChildValue(speed, "walk", walkSpeed);
    runSpeed = ChildValue(speed, "run", runSpeed);
    acceleration = ChildValue(speed, "acceleration", acceleration);
    if (const Xml::Element rotation = speed.Child("rotation"))
        rotationSpeed = rotation.Attr<float>("value", kDefaultRotation) * kRadiansPerDegree;
    if (const Xml::Element attack = speed.Child("attack"))
        attackTime = attack.Attr<float>("value", kDefaultAttackSeconds) * kMsPerSecond;
    minWalk = ChildValue(speed, "minwalk", minWalk);
    maxWalk = ChildValue(speed, "maxwalk", maxWalk);
}

void kaUnitTemplate::ParseStats(const Xml::Element& stats) {
    hitPoints = ChildValue(stats, "hp", hitPoints);
    degree = stats.Child("degree").Attr<int>("value", degree);
    noAbandon = stats.Child("noabandon").Attr<int>("value", 0) != 0;
    experience = ChildValue(stats, "experience", experience);
    const Xml::Element gain = stats.Child("expgain");
    expGainPassive = gain.Attr<float>("passive", expGainPassive);
    expGainActive = gain.Attr<float>("active", expGainActive);
    spiritFade = ChildValue(stats, "spiritfade", spiritFade);
    foodUse = ChildValue(stats, "fooduse", foodUse);
    spirit = ChildValue(stats, "spirit", spirit);
    armor = ChildValue(stats, "armor", armor);
}

void kaUnitTemplate::ParseTrain(const Xml::Element& train) {
    trainPrice = ChildValue(train, "price", 0);
    trainTime = ChildValue(train, "time", 0);
    spiritBonus = ChildValue(train, "spirit_bonus", 0);
    ppm = ChildValue(train, "ppm", 0);
    spm = ChildValue(train, "spm", 0);
    expNeed = ChildValue(train, "exp_need", 0);
    spiritNeed = ChildValue(train, "spir_need", 0);
}

void kaUnitTemplate::ParseLists(const Xml::Element& unit) {
    ReadNames(unit.Child("upgrades"), "upgrade", "to", upgrades);
    ReadNames(unit.Child("cantrain"), "to", "name", canTrain);
    ReadNames(unit.Child("canprod"), "prod", "name", canProd);
    ReadNames(unit.Child("abilities"), "ability", "name", abilities);
}

void kaUnitTemplate::ParseContainer(const Xml::Element& container) {
    if (!container)
        return;
    containerNum = container.Attr<int>("num", 0);
    containerCanMove = container.Attr<int>("canmove", 0);
    if (containerNum != 0)
        ReadNames(container, "type", "name", containerTypes);
}

void kaUnitTemplate::ParseRanges(const Xml::Element& unit) {
    const Xml::Element range = unit.Child("range");
    viewRange = range.Attr<float>("view", viewRange);
    shootRange = range.Attr<float>("shoot", shootRange);
    splashRange = range.Attr<float>("splash", splashRange);
    splashDiv = range.Attr<float>("splashdiv", splashDiv);
    rotateAngle = unit.Child("rotateangle").Attr<int>("value", rotateAngle);
    maxItems = unit.Child("maxitem").Attr<int>("count", maxItems);
}

void kaUnitTemplate::ParseAttack(const Xml::Element& attack) {
    const Xml::Element offset = attack.Child("shootoffset");
    shootOffsetX = offset.Attr<float>("x", 0);
    shootOffsetY = offset.Attr<float>("y", 0);
    shootOffsetZ = offset.Attr<float>("z", 0);
    boneName = attack.Child("bone").Attr<std::string>("name");
    muzzleName = attack.Child("muzzle").Attr<std::string>("name");
    melee = attack.Child("mode").Attr<int>("melee", 0) != 0;
    damage = ChildValue(attack, "damage", damage);
}

void kaUnitTemplate::ParseTurret(const Xml::Element& turret) {
    if (!turret.Has("name"))
        return;
    turretModel = turret.Attr<std::string>("name");
    turretOffsetX = turret.Attr<float>("x", 0);
    turretOffsetY = turret.Attr<float>("y", 0);
    turretOffsetZ = turret.Attr<float>("z", 0);
    turretSpeed = turret.Attr<float>("speed", 0) * kRadiansPerDegree;
    hasTurret = true;
}

void kaUnitTemplate::ParseBase(const Xml::Element& base) {
    baseType = base.Attr<std::string>("type");
    baseCat = base.Attr<std::string>("cat");
    if (baseType == "Scroll") {
        isScroll = true;
        if (baseCat == "Utilitary")
            isPseudoBuilding = true;
        for (const ScrollCategory& category : kScrollCategories) {
            if (baseCat == category.cat)
                scrollKind = category.kind;
        }
    } else if (baseType == "Demon") {
        isDemon = true;
    } else if (baseType == "PseudoBuilding") {
        isPseudoBuilding = true;
    }
}

void kaUnitTemplate::ParseSounds(const Xml::Element& soundList) {
    for (const SoundRun& run : kSoundRuns) {
        uint32_t index = 0;
        for (Xml::Element sound : soundList.Children(run.element)) {
            if (index == kSoundsPerRun)
                break;
            sounds[static_cast<uint32_t>(run.slot) + index++] = sound.Attr<std::string>("name");
        }
    }
    sounds[static_cast<uint32_t>(UnitSound::Misc)] = soundList.Child("misc").Attr<std::string>("name");
    for (Xml::Element spec : soundList.Children("spec")) {
        if (spec.Has("name") && spec.Has("ability"))
            abilitySounds[spec.Attr<std::string>("ability")].push_back(spec.Attr<std::string>("name"));
    }
}

std::string kaUnitTemplate::GetUpgrade(uint32_t i) const {
    return NameAt(upgrades, i);
}
std::string kaUnitTemplate::GetCanTrain(uint32_t i) const {
    return NameAt(canTrain, i);
}
std::string kaUnitTemplate::GetCanProd(uint32_t i) const {
    return NameAt(canProd, i);
}
std::string kaUnitTemplate::GetAbilityName(uint32_t i) const {
    return NameAt(abilities, i);
}

const std::string& kaUnitTemplate::GetSound(UnitSound run, uint32_t index) const {
    static const std::string none;
    const uint32_t slot = static_cast<uint32_t>(run) + index;
    return slot < kSoundSlots ? sounds[slot] : none;
}

void kaUnitTemplate::ResolveIcons(const std::function<bool(int32_t)>& hasIcon) {
    const auto pick = [&](int32_t first, int32_t second) {
        if (hasIcon(first))
            return first;
        return hasIcon(second) ? second : kDefaultIcon;
    };
    const auto base = static_cast<int32_t>(id);
    portraitIcon = pick(base + kPortraitIconBase, base + kSmallIconBase);
    smallIcon = pick(base + kSmallIconBase, base + kPortraitIconBase);
}
