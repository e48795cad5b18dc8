// A unit as every part of the game handles it: soldiers, civilians, vehicles, buildings and the objects
// placed on a map. The map sees a unit through the smaller wkIMapUnit.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkIMapUnit.h"

#include <cstdint>
#include <string>

class kaUnitTemplate;
class wkIMap;
class wkIStream;

// 0 neutral, 1 good, 2 evil.
enum UnitSide : uint8_t { SideNeutral = 0, SideGood = 1, SideEvil = 2 };

// The activity of a unit. The base unit sets only these three; the derived units add the others.
enum UnitState : uint32_t { StateIdle = 0, StateWalking = 2, StateRunning = 3 };

// The kinds of GetStat and SetStat.
enum UnitStat : uint32_t {
    StatHealth = 0,
    StatDamage = 1,
    StatAttackTime = 2,
    StatExperience = 3,
    StatSpirit = 4,
    StatArmor = 5,
    StatWalkSpeed = 6,
    StatSpeedFactor = 7,
};

class wkIBaseUnit : public wkIMapUnit {
public:
    ~wkIBaseUnit() override = default;

    // The unit is taken out of the world.
    virtual void OnRemove(bool silent) = 0;
    virtual void SetOwner(uint8_t owner) = 0;
    virtual uint8_t GetOwner() const = 0;
    virtual void SetId(uint32_t id) = 0;
    virtual void SetSide(uint8_t side) = 0;
    virtual uint8_t GetSide() const = 0;
    virtual void SetMap(wkIMap* map) = 0;
    virtual wkIMap* GetMap() const = 0;
    virtual void SetCell(int16_t x, int16_t y) = 0;
    virtual void SetCellPoint(UnitCell cell) = 0;
    virtual void SetDirection(uint32_t direction) = 0;
    virtual void SetAngle(float radians) = 0;
    virtual float GetAngle() const = 0;
    virtual uint32_t GetDirection() const = 0;
    virtual UnitCell GetFrontCell() = 0;
    virtual UnitCell GetNeighbourCell(UnitCell cell, uint32_t direction) const = 0;
    virtual const kaUnitTemplate* GetTemplate() const = 0;

    virtual float GetHealth() const = 0;
    virtual void SetHealth(float value) = 0;
    virtual float GetDamage() const = 0;
    virtual void SetDamage(float value) = 0;
    virtual float GetAttackTime() const = 0; // milliseconds between attacks
    virtual void SetAttackTime(float value) = 0;
    virtual float GetExperience() const = 0;
    virtual void SetExperience(float value) = 0;
    virtual float GetSpirit() const = 0;
    virtual void SetSpirit(float value) = 0; // kept within 0..100
    virtual float GetArmor() const = 0;
    virtual void SetArmor(float value) = 0;

    virtual float GetTrainPrice() const = 0;
    virtual void SetTrainPrice(float value) = 0;
    virtual float GetTrainTime() const = 0;
    virtual void SetTrainTime(float value) = 0;
    virtual float GetSpiritBonus() const = 0;
    virtual void SetSpiritBonus(float value) = 0;
    virtual float GetPpm() const = 0;
    virtual void SetPpm(float value) = 0;
    virtual float GetSpm() const = 0;
    virtual void SetSpm(float value) = 0;
    virtual float GetExpNeed() const = 0;
    virtual void SetExpNeed(float value) = 0;
    virtual float GetSpiritNeed() const = 0;
    virtual void SetSpiritNeed(float value) = 0;

    virtual void SetStatic(bool value) = 0;
    virtual float GetSpeed() const = 0; // world units per second
    virtual void SetSpeed(float value) = 0;
    virtual void SetWalkSpeed(float value) = 0;
    virtual float GetSpeedFactor() const = 0;
    virtual void SetSpeedFactor(float value) = 0;
    virtual uint32_t GetContainerId() const = 0; // -1 outside
    virtual void SetContainerId(uint32_t id) = 0;
    virtual float GetViewRange() const = 0; // cells
    virtual void SetViewRange(float value) = 0;
    virtual float GetShootRange() const = 0; // cells
    virtual void SetShootRange(float value) = 0;
    virtual float GetStat(uint32_t kind) const = 0;
    virtual void SetStat(uint32_t kind, float value) = 0;
    virtual uint32_t GetState() const = 0;
    virtual int32_t GetRotateAngle() const = 0;
    virtual bool IsSlowMove() const = 0;
    virtual void SetSlowMove(bool value) = 0;
    virtual bool IsSlowMoveMarked() const = 0;
    virtual void SetSlowMoveMarked(bool value) = 0;
    virtual void Serialize(wkIStream& stream) = 0;
    virtual int16_t GetMoveGroup() const = 0;
    virtual void SetMoveGroup(int16_t group) = 0;
    virtual bool IsMoving() const = 0;
    virtual bool IsVehicle() const = 0;
    // An aircraft standing on the ground, where it can be boarded.
    virtual bool IsLanded() const = 0;
    virtual bool HasInfluence(const std::string& name) const = 0;
    // The name of an influence with that effect, or the empty text.
    virtual std::string FindInfluenceWithEffect(const std::string& effect) const = 0;
    virtual void SetVisualFlag(uint32_t bit, bool on) = 0;
    virtual bool HasVisualFlag(uint32_t bit) const = 0;
    virtual bool IsCamouflaged() const = 0;
    virtual bool IsUnitInside(uint32_t id) const = 0;
};
