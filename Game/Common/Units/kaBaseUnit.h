// The unit that the server's and the program's units derive from: identity and ownership, the cell and
// the path, speeds, the stats copied from the template, the units inside, six item slots, production
// cooldowns, the rally point and a set of flags. Both deliverables step a unit along its path with this
// same code, so that the program's picture of a walk matches the server's.
//
// A unit always has a template. Movement is in kaBaseUnitMovement.cpp, the saved record in
// kaBaseUnitSerialize.cpp.
#pragma once

#include "Game/Common/Units/kaBaseItem.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Game/Common/Util/kaArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class wkICore;
class wkIEntity;

class kaBaseUnit : public wkIBaseUnit {
public:
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;
    static constexpr uint32_t kItemSlots = 6;
    static constexpr uint32_t kDirections = 8;
    static constexpr UnitCell kNoCell = {-1, -1};
    static constexpr float kMaxSpirit = 100;

    // The program's unit: no map yet, id -1 unless the entity gives one.
    kaBaseUnit(const kaUnitTemplate* unitTemplate, wkICore* core, wkIEntity* entity);
    // The server's unit: the map is kept without registering the unit there; SetMap or, for a unit read
    // from a saved game, Serialize does that.
    kaBaseUnit(wkICore* core, const kaUnitTemplate* unitTemplate, uint32_t id, wkIEntity* entity,
               wkIMap* map);
    // Gives back the entity (a placed one stays on its map) and leaves the map.
    ~kaBaseUnit() override;
    kaBaseUnit(const kaBaseUnit&) = delete;
    kaBaseUnit& operator=(const kaBaseUnit&) = delete;

    // wkIMapUnit
    uint32_t GetId() const override { return id; }
    UnitCell GetCell() const override { return cell; }
    UnitCell GetFootprint() override;
    bool IsAirborne() const override { return airborne; }
    bool IsOnMap() const override { return onMap; }
    bool IsStatic() const override { return isStatic; }

    // wkIBaseUnit
    void OnRemove(bool) override {}
    void SetOwner(uint8_t value) override { owner = value; }
    uint8_t GetOwner() const override { return owner; }
    void SetId(uint32_t value) override;
    void SetSide(uint8_t value) override { side = value; }
    uint8_t GetSide() const override { return side; }
    void SetMap(wkIMap* newMap) override;
    wkIMap* GetMap() const override { return map; }
    void SetCell(int16_t x, int16_t y) override;
    void SetCellPoint(UnitCell value) override { SetCell(value.x, value.y); }
    void SetDirection(uint32_t code) override;
    void SetAngle(float radians) override { angle = radians; }
    float GetAngle() const override { return angle; }
    uint32_t GetDirection() const override { return direction; }
    UnitCell GetFrontCell() override;
    UnitCell GetNeighbourCell(UnitCell from, uint32_t code) const override;
    const kaUnitTemplate* GetTemplate() const override { return unitTemplate; }

    float GetHealth() const override { return health; }
    void SetHealth(float value) override { health = value; }
    float GetDamage() const override { return damage; }
    void SetDamage(float value) override { damage = value; }
    float GetAttackTime() const override { return attackTime; }
    void SetAttackTime(float value) override { attackTime = value; }
    float GetExperience() const override { return experience; }
    void SetExperience(float value) override { experience = value; }
    float GetSpirit() const override { return spirit; }
    void SetSpirit(float value) override;
    float GetArmor() const override { return armor; }
    void SetArmor(float value) override { armor = value; }

    float GetTrainPrice() const override { return trainPrice; }
    void SetTrainPrice(float value) override { trainPrice = value; }
    float GetTrainTime() const override { return trainTime; }
    void SetTrainTime(float value) override { trainTime = value; }
    float GetSpiritBonus() const override { return spiritBonus; }
    void SetSpiritBonus(float value) override { spiritBonus = value; }
    float GetPpm() const override { return ppm; }
    void SetPpm(float value) override { ppm = value; }
    float GetSpm() const override { return spm; }
    void SetSpm(float value) override { spm = value; }
    float GetExpNeed() const override { return expNeed; }
    void SetExpNeed(float value) override { expNeed = value; }
    float GetSpiritNeed() const override { return spiritNeed; }
    void SetSpiritNeed(float value) override { spiritNeed = value; }

    void SetStatic(bool value) override { isStatic = value; }
    float GetSpeed() const override { return speed; }
    void SetSpeed(float value) override { speed = value; }
    void SetWalkSpeed(float value) override { walkSpeed = value; }
    float GetSpeedFactor() const override { return speedFactor; }
    void SetSpeedFactor(float value) override { speedFactor = value; }
    uint32_t GetContainerId() const override { return containerId; }
    void SetContainerId(uint32_t value) override { containerId = value; }
    float GetViewRange() const override { return viewRange; }
    void SetViewRange(float value) override { viewRange = value; }
    float GetShootRange() const override { return shootRange; }
    void SetShootRange(float value) override { shootRange = value; }
    float GetStat(uint32_t kind) const override;
    void SetStat(uint32_t kind, float value) override;
    uint32_t GetState() const override { return state; }
    int32_t GetRotateAngle() const override { return rotateAngle; }
    bool IsSlowMove() const override { return slowMove; }
    void SetSlowMove(bool value) override { slowMove = value; }
    bool IsSlowMoveMarked() const override { return slowMoveMarked; }
    void SetSlowMoveMarked(bool value) override { slowMoveMarked = value; }
    void Serialize(wkIStream& stream) override;
    int16_t GetMoveGroup() const override { return moveGroup; }
    void SetMoveGroup(int16_t group) override { moveGroup = group; }
    bool IsMoving() const override = 0;
    bool IsVehicle() const override { return vehicle; }
    bool IsLanded() const override { return landed; }
    bool HasInfluence(const std::string&) const override { return false; }
    std::string FindInfluenceWithEffect(const std::string&) const override { return {}; }
    void SetVisualFlag(uint32_t, bool) override {}
    bool HasVisualFlag(uint32_t) const override { return false; }
    bool IsCamouflaged() const override { return camouflaged; }
    bool IsUnitInside(uint32_t unitId) const override { return insideUnits.IndexOf(unitId) >= 0; }

    // kaBaseUnit's own
    virtual void SetState(uint32_t value) { state = value; }
    // Counts down cooldowns and item effects, accelerates and walks; dt in seconds.
    virtual void Update(float dt);
    virtual void SetLastReportedCell(UnitCell value) { lastReportedCell = value; }
    virtual UnitCell GetLastReportedCell() const { return lastReportedCell; }
    virtual wkPoint3 GetWorldPosition() const;
    virtual void ClearPath();
    // Appends one direction; with start set, a unit not yet walking (or running) sets off at once.
    virtual void AddPathStep(uint32_t code, bool running, bool start);
    virtual void StopMoving(uint32_t flag, bool keepSpeed);
    // Appends the straight line between the cells, without starting. Every cell of it lies between the
    // two, so the 16-bit cell range holds it even at its edges.
    virtual void BuildLinePath(UnitCell from, UnitCell to, bool running);
    // Stands still where it is; the path stays.
    virtual void Halt();
    virtual bool CanContainType(const std::string& typeName) const;
    virtual bool CanMove() const;
    // False when the unit already faces the point at an angle other than 0.
    virtual bool TurnTowards(const wkPoint3& point);
    // Replaces the template only; the caller then calls InitFromTemplate.
    virtual void SetTemplate(const kaUnitTemplate* value) { unitTemplate = value; }
    virtual uint32_t GetInsideCount() const { return insideUnits.GetCount(); }
    // 0 past the end.
    virtual uint32_t GetInsideUnit(uint32_t i) const;
    virtual void RemoveInsideUnit(uint32_t unitId);
    // The new index, or -1 when the list cannot grow.
    virtual int32_t AddInsideUnit(uint32_t unitId) { return insideUnits.PushBack(unitId); }
    virtual kaArray<std::string> GetContainerTypes() const { return containerTypes; }
    virtual void SetOnMap(bool value) { onMap = value; }
    virtual void SetTraining(bool value) { training = value; }
    virtual bool IsTraining() const { return training; }
    virtual void SetUpgrading(bool value) { upgrading = value; }
    virtual bool IsUpgrading() const { return upgrading; }
    virtual void SetWorking(bool value) { working = value; }
    virtual bool IsWorking() const { return working; }
    virtual void SetCamouflaged(bool value) { camouflaged = value; }
    virtual wkIEntity* GetEntity() const { return entity; }
    virtual void SetEntity(wkIEntity* value) { entity = value; }
    // False, changing nothing, for a slot above 5 or an empty one; an item used up is deleted.
    virtual bool UseItem(uint32_t slot, float duration);
    // A slot above 5 or an empty one changes nothing.
    virtual void RemoveItem(uint32_t slot);
    // An item whose template's type word is exactly the text.
    virtual bool HasItem(const std::string& typeWord) const;
    // Seconds until the i-th product of the template's canprod list may be made again; 0 past the end.
    virtual float GetProduceCooldown(uint32_t i) const;
    virtual void SetProduceCooldown(uint32_t i, float seconds);
    virtual bool IsTurret() const { return turret; }
    virtual void SetRallyCell(UnitCell value);
    virtual void SetRallyUnit(uint32_t unitId);
    virtual void SetHistoryIndex(int32_t value) { historyIndex = value; }
    virtual uint32_t GetItemCount() const;
    // Null for an empty slot or one above 5.
    virtual kaBaseItem* GetItem(uint32_t slot) const;
    virtual void InitFromTemplate();
    // The direction from one cell to the other, by the signs of the differences; then moves `from` onto
    // `to`, so that a caller can walk a line with one cell.
    virtual uint32_t GetStepDirection(UnitCell& from, UnitCell to) const;
    virtual void SetLanded(bool value) { landed = value; }
    virtual void SetAutoAbilities(bool value) { autoAbilities = value; }
    virtual void SetAggressive(bool value) { aggressive = value; }
    // Takes the next cell of the path, or stops at its end.
    virtual void StepAlongPath(bool running);
    // The facing angle towards a world point, in [0, 2 pi).
    virtual float GetAngleTo(const wkPoint3& point) const;

    // World units of one step in that direction; 0 for a code above 7.
    static float StepLength(uint32_t code);

protected:
    void SerializeMovement(wkIStream& stream);
    void SerializeStats(wkIStream& stream);
    void SerializeContents(wkIStream& stream);
    void SerializeFlags(wkIStream& stream);
    void CheckReadRecord(wkIStream& stream) const;
    UnitCell FootprintFromBox() const;
    float BaseSpeed(bool running) const;

    wkICore* core = nullptr;
    uint32_t id = kNoId;
    uint8_t owner = 0;
    uint8_t side = SideNeutral;
    wkIEntity* entity = nullptr;
    const kaUnitTemplate* unitTemplate = nullptr;
    uint32_t state = StateIdle;
    kaArray<uint32_t> path;
    uint32_t pathIndex = 0;
    float speed = 0;       // world units per second
    float targetSpeed = 0; // what Update accelerates towards
    float walkSpeed = 0;   // replaces the template's walk speed when not 0
    float pathDistanceLeft = 0;
    bool idAssigned = false;
    wkIMap* map = nullptr;
    UnitCell cell;
    float angle = 0; // radians
    float stepDistanceLeft = 0;
    uint32_t direction = 0;
    bool slowMove = false;
    bool slowMoveMarked = false;
    int16_t moveGroup = 0;
    bool onMap = true;
    bool isStatic = false;
    float health = 0, damage = 0, attackTime = 0, experience = 0, spirit = 0, armor = 0;
    float trainPrice = 0, trainTime = 0, spiritBonus = 0, ppm = 0, spm = 0, expNeed = 0, spiritNeed = 0;
    float viewRange = 0, shootRange = 0; // cells
    int32_t rotateAngle = 0;
    uint32_t maxItems = 0;
    UnitCell lastReportedCell;
    uint32_t containerCanMove = 0;
    kaArray<std::string> containerTypes;
    kaArray<uint32_t> insideUnits;
    kaArray<std::string> reservedTexts;
    std::array<std::unique_ptr<kaBaseItem>, kItemSlots> items;
    uint32_t containerId = kNoId;
    kaArray<float> produceCooldowns;
    bool training = false, upgrading = false, working = false;
    float speedFactor = 1;
    float idleTimer = 0; // seconds; the program's unit counts it down between idle animations
    UnitCell rallyCell = kNoCell;
    uint32_t rallyUnit = kNoId;
    bool airborne = false, turret = false, autoAbilities = false, aggressive = false;
    // The history index points into the heroes' stories rather than the lists by side and sex.
    bool heroStory = false;
    bool footprintKnown = false;
    UnitCell footprint;
    bool camouflaged = false, vehicle = false, angel = false, landed = false;
    int32_t historyIndex = -1;

private:
    void Construct(wkIEntity* givenEntity);
};
