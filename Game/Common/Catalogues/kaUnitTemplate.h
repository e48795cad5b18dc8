// One kind of unit as the unit catalogue describes it: model, sizes, speeds, stats, training values,
// what it upgrades to, trains and produces, its abilities, container rules, ranges, attack and turret
// data, its base classification and its sounds. Units read these values directly; a unit copies some of
// them when it is initialised and reads the speeds again at every step.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Common/Util/kaArray.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Xml {
class Element;
}

// The slots of the sound table: most sounds come in runs of three names.
enum class UnitSound : uint32_t {
    Step = 0,
    Click = 3,
    Confirm = 6,
    Decline = 9,
    Attack = 12,
    Hit = 15,
    Help = 18,
    TurretRotate = 24,
    Idle = 27,
    GroupSelect = 30,
    Misc = 33,
};

// What a scroll summons or does; None for every template that is no scroll.
enum class ScrollKind : uint32_t { Messenger, Water, Worship, Guardian, Harvest, Spawner, None };

class kaUnitTemplate {
public:
    static constexpr uint32_t kSoundSlots = 34;
    static constexpr uint32_t kSoundsPerRun = 3;
    // Templates of the evil side have ids from here up.
    static constexpr uint32_t kFirstEvilId = 100;
    // The icon id of a template whose own icons the catalogue lacks.
    static constexpr int32_t kDefaultIcon = 1;
    static constexpr int32_t kPortraitIconBase = 1000000;
    static constexpr int32_t kSmallIconBase = 2000000;

    kaUnitTemplate() = default;
    virtual ~kaUnitTemplate() = default;
    kaUnitTemplate(const kaUnitTemplate&) = delete;
    kaUnitTemplate& operator=(const kaUnitTemplate&) = delete;

    // Reads one "unit" element. False, with nothing more read, when "name" or "id" is missing or the id
    // is no integer.
    bool Parse(const Xml::Element& unit);

    // The i-th name of a list; the empty text past its end.
    std::string GetUpgrade(uint32_t i) const;
    std::string GetCanTrain(uint32_t i) const;
    std::string GetCanProd(uint32_t i) const;
    std::string GetAbilityName(uint32_t i) const;

    // Picks the portrait and small icons from the ids that the icon catalogue holds. The program calls it
    // after loading; the server has no icons and keeps the default.
    void ResolveIcons(const std::function<bool(int32_t)>& hasIcon);

    const std::string& GetSound(UnitSound run, uint32_t index = 0) const;

    uint32_t id = 0;
    std::string name;
    std::string modelName;
    std::string displayName;
    std::string description;
    // When set, the unit's life story is the hero story of this name.
    std::string forcedName;
    std::array<std::string, kSoundSlots> sounds;

    float sizeX = 0, sizeY = 0;
    UnitCell footprint; // half-size in cells
    float bbFixX = 0, bbFixY = 0;

    std::string baseType;
    std::string baseCat;

    std::string turretModel;
    float turretSpeed = 0; // radians per second
    float turretOffsetX = 0, turretOffsetY = 0, turretOffsetZ = 0;
    bool hasTurret = false;

    // Radians per second when the file gives it; the unconverted default otherwise.
    float rotationSpeed = kDefaultRotation;
    float walkSpeed = kDefaultSpeed; // world units per second
    float runSpeed = kDefaultSpeed;
    float acceleration = 0; // world units per second squared; 0 changes speed at once
    float minWalk = 0, maxWalk = 0;

    float shootOffsetX = 0, shootOffsetY = 0, shootOffsetZ = 0;
    std::string boneName;
    std::string muzzleName;
    bool melee = false;
    std::string behaviour = "generic";

    float hitPoints = 1;
    float damage = 0;
    float attackTime = kDefaultAttackSeconds * kMsPerSecond; // milliseconds between attacks
    float experience = 0;
    float spirit = 0;
    float armor = 0;
    float foodUse = 0;
    float spiritFade = 0;
    float expGainPassive = 0, expGainActive = 0;

    float trainPrice = 0, trainTime = 0, spiritBonus = 0, ppm = 0, spm = 0, spiritNeed = 0, expNeed = 0;

    float viewRange = kDefaultViewRange; // cells
    float shootRange = 0;                // cells
    float splashRange = 0, splashDiv = 0;
    int32_t rotateAngle = 0;
    int32_t maxItems = kDefaultMaxItems;

    kaArray<std::string> upgrades;
    kaArray<std::string> canTrain;
    kaArray<std::string> canProd;
    kaArray<std::string> containerTypes;
    int32_t containerNum = 0;
    int32_t containerCanMove = 0;
    int32_t degree = 0;
    bool noAbandon = false;
    kaArray<std::string> abilities;

    ScrollKind scrollKind = ScrollKind::None;
    bool isScroll = false;
    bool isFemale = false;
    bool isPseudoBuilding = false;
    float heightFix = 0;
    bool isDemon = false;
    // Ability name -> the sound names of that ability, in file order.
    std::map<std::string, std::vector<std::string>> abilitySounds;

    int32_t portraitIcon = kDefaultIcon;
    int32_t smallIcon = kDefaultIcon;

private:
    static constexpr float kDefaultSpeed = 12;
    static constexpr float kDefaultRotation = 360;
    static constexpr float kDefaultAttackSeconds = 5;
    static constexpr float kMsPerSecond = 1000;
    static constexpr float kDefaultViewRange = 5;
    static constexpr int32_t kDefaultMaxItems = 6;

    void ParseModel(const Xml::Element& unit);
    void ParseSpeed(const Xml::Element& speed);
    void ParseStats(const Xml::Element& stats);
    void ParseTrain(const Xml::Element& train);
    void ParseLists(const Xml::Element& unit);
    void ParseContainer(const Xml::Element& container);
    void ParseRanges(const Xml::Element& unit);
    void ParseAttack(const Xml::Element& attack);
    void ParseTurret(const Xml::Element& turret);
    void ParseBase(const Xml::Element& base);
    void ParseSounds(const Xml::Element& sounds);
};
