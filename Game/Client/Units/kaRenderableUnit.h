// The program's picture of one unit of the running game: a soldier, a civilian, a vehicle, a building or
// an object that the map placed. It keeps the server's logical state through kaBaseUnit (cell, path,
// speeds, stats, items) and adds what shows the unit: the model and an optional rider or turret model,
// the animations by unit state, a model position that glides after the logical cell, limited turning,
// attached effects, two voice channels, the looped state sounds, the unit's ability clones, its
// production queue and progress, display flags and its life story.
//
// The session owns every unit, creates it when the server announces it and applies the server's
// packets through the operations below; once a frame it calls Update. The logical cell moves one step
// ahead of the model:
//
//     unit.StartPath(direction, running);   // one call per step of a move packet
//     unit.Update(dt);                      // each frame: the model chases the interpolation point
//
// The constructor throws kaMissingModelError when the template's model cannot be made; the creating
// code catches it and adds no unit. Main thread only.
//
// The frame update is in kaRenderableUnitUpdate.cpp, placement and turning in kaRenderableUnitMotion.cpp.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Client/Units/kaUnitClips.h"
#include "Game/Common/Catalogues/kaHistoriesManager.h"
#include "Game/Common/Units/kaBaseUnit.h"
#include "Game/Common/Util/kaArray.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

class kaItemTemplate;
class wkICore;
class wkIEffectManager;
class wkIEntity;
class wkISound;
class wkClientUnitAbility;
class UnitStateSound;

// The keys of the looped state sounds.
enum UnitStateSoundKey : uint32_t {
    StateSoundIdle = 0,
    StateSoundWalk = 2,
    StateSoundTurret = 119,
};

// What the constructor throws when the unit's model cannot be made; what() names the model.
class kaMissingModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An engine effect started for the unit, and its definition's name.
struct UnitEffectEntry {
    int32_t handle = -1;
    std::string name;
};

// The sight disc that the session added for the unit and must take away again exactly so.
struct UnitSightDisc {
    bool held = false;
    UnitCell cell;
    uint32_t radius = 0; // cells
    // Held at the cell of the building that the unit robs: the unit's own moves leave it there.
    bool lent = false;
};

// One entry of a building's production queue as the server announced it.
struct UnitQueueEntry {
    uint32_t id = 0;
    uint32_t typeId = 0; // the template or item template produced
};

class kaRenderableUnit : public kaBaseUnit {
public:
    static constexpr uint32_t kDisplayFlags = 16;
    static constexpr uint8_t kNoStorySide = 3;

    // `entity` is null for a unit that the server creates, whose model is made from the template, and the
    // map's placed entity for a unit bound to a map object (it takes the entity's id and cell). Throws
    // kaMissingModelError, after one log record, when the model cannot be made.
    kaRenderableUnit(const kaUnitTemplate* unitTemplate, wkICore* core, wkIEntity* entity);
    ~kaRenderableUnit() override;
    kaRenderableUnit(const kaRenderableUnit&) = delete;
    kaRenderableUnit& operator=(const kaRenderableUnit&) = delete;

    // kaBaseUnit's operations that the model follows.
    // Hands the model to the session's corpse list, dying first unless the unit is a map object; does
    // nothing when silent.
    void OnRemove(bool silent) override;
    void SetId(uint32_t value) override;
    void SetMap(wkIMap* newMap) override;
    // The model jumps to the cell only while idle or when it lies more than 50 cells away; otherwise the
    // frame update carries it there.
    void SetCell(int16_t x, int16_t y) override;
    void SetCellPoint(UnitCell value) override;
    void SetDirection(uint32_t code) override;
    void SetAngle(float radians) override;
    // Also the animation speed: 1 + 0.02 x (speed - 15) for a speed above 0.
    void SetWalkSpeed(float value) override;
    // Also the animation speed of a walker: 1 + 0.02 x factor, exactly 1 for a factor of 1.
    void SetSpeedFactor(float value) override;
    // The model moves by itself; the logical unit never counts as moving for the map.
    bool IsMoving() const override { return false; }
    // Bit `bit` is the influence kind of that number. Throws std::out_of_range for a bit of 16 or more.
    void SetVisualFlag(uint32_t bit, bool on) override;
    bool HasVisualFlag(uint32_t bit) const override;
    // The whole frame update; dt in seconds. Nothing at all happens without a model.
    void Update(float dt) override;
    // Also puts the model's target on the cell. The flag has no effect.
    void StopMoving(uint32_t flag, bool keepSpeed) override;
    // StopMoving that keeps the speeds.
    void Halt() override;
    // Also move the rally flag and play the rally effect.
    void SetRallyCell(UnitCell value) override;
    void SetRallyUnit(uint32_t unitId) override;
    // Also starts the walk or run animation and the interpolation towards the new cell.
    void StepAlongPath(bool running) override;

    // The model's world position.
    virtual wkPoint3 GetEntityPosition() const;
    // Appends one step (0..7) of a move packet and sets off unless the unit already walks (or runs).
    virtual void StartPath(uint32_t code, bool running);
    virtual bool IsSelected() const { return selectedFlag; }
    // A selected map object is outlined; a selected unit without a rally unit shows its rally flag.
    virtual void SetSelected(bool on);
    // Without a rider, or with bodyOnly, the body turns; otherwise the turret. False when it already
    // faces the point.
    virtual bool TurnTurretTowards(const wkPoint3& point, bool bodyOnly);
    virtual void SetTargetUnit(kaRenderableUnit* target) { targetUnit = target; }
    virtual kaRenderableUnit* GetTargetUnit() const { return targetUnit; }
    // Attack display of the attack packets; each answers true.
    virtual bool BeginAttack(kaRenderableUnit* target);
    bool PlayAttackEffects();
    virtual bool EndAttack();
    // Forgets the target when it is the unit of that id.
    virtual void OnUnitRemoved(uint32_t unitId);
    // Idle state and the "idle" loop; true.
    virtual bool PlayIdle();
    // Puts an item of that template into the slot; nothing for an unknown template or a full slot. A
    // production index other than -1 also starts that product's cooldown in the unit's container.
    void AddItem(uint32_t slot, uint32_t itemTemplateId, int32_t productionIndex);
    // Stores the history index and the resolved side and copies the story from the histories catalogue,
    // its last text told for the unit's present side.
    virtual void GetStoryText(int32_t historyIndex, uint8_t storySide, uint8_t resolvedSide, bool hero);

    // Removes the first queue entry of that id; its former index, or -1 when none has it.
    int32_t RemoveQueueEntry(uint32_t entryId);

    // Voices: channel 0 the voice, channel 1 the effect sound. Plays the named sound at the unit; 0 or
    // a negative wkSoundResult.
    int32_t PlaySound(const std::string& name, bool effectChannel);
    // The sound that a voice channel holds, or null.
    const wkISound* GetVoice(bool effectChannel) const { return effectChannel ? effectSound : voiceSound; }

    // The attached effects.
    void AddEffectHandle(int32_t handle, const std::string& name);
    void StopEffectsByName(const std::string& name);
    // The first live effect of that name, or -1.
    int32_t FindEffectByName(const std::string& name) const;
    int32_t CountEffectsByName(const std::string& name) const;
    // Forgets the effects that are no longer alive; once a frame.
    void PruneEffects();
    void StopAllEffects();
    // The unit went inside another unit, and came out again.
    void HideEffects();
    void ShowEffects();

    // The ability hooks: each selects the clone of that name and answers false (or does nothing) without
    // one.
    bool StartAbility(const std::string& name, kaRenderableUnit* target, UnitCell point);
    bool StopAbility(const std::string& name, kaRenderableUnit* target, UnitCell point);
    bool SyncAbility(const std::string& name, bool finished, float activeLeft, float cooldownLeft,
                     kaRenderableUnit* target, UnitCell point, uint32_t value);
    bool RequestAbility(const std::string& name, uint32_t targetId, UnitCell point, bool automatic);
    bool FindAbilityTarget(const std::string& name, uint32_t& targetId);
    bool GetAbilityTargetKind(const std::string& name, uint32_t& kind) const;
    void SetAbilityValue(const std::string& name, uint32_t value);
    void RefreshAbilitySlots();
    bool PlayAbilityAnimation(const std::string& animation, uint32_t mode);
    void ResumeIdleAnimation();

    // The looped state sounds: footsteps, the turret's rotation and the idle sound.
    void CreateSounds();
    void UpdateSounds();
    // The looped state sound under that key (UnitStateSoundKey), or null.
    const UnitStateSound* GetStateSound(uint32_t key) const { return FindStateSound(key); }

    // Where the shot leaves the model, and the aim at the target: muzzle P, direction D, aim point T.
    void GetMuzzlePosition(wkPoint3& position) const;
    void AimAtTarget(wkPoint3& muzzle, wkPoint3& direction, wkPoint3& aim) const;

    // The base unit's flags and rally point, as the selection and the overlays read them.
    bool IsAngel() const { return angel; }
    bool HasAutoAbilities() const { return autoAbilities; }
    bool IsAggressive() const { return aggressive; }
    UnitCell GetRallyCell() const { return rallyCell; }
    uint32_t GetRallyUnit() const { return rallyUnit; }

    // The unit's model and its rider or turret model, either of which may be null.
    wkIEntity* GetModel() const;
    wkIEntity* GetRider() const { return rider; }
    wkICore* GetCore() const { return core; }
    int32_t GetHistoryIndex() const { return historyIndex; }
    bool IsHeroStory() const { return heroStory; }
    void SetHeroStory(bool value) { heroStory = value; }
    bool HasAbility(const std::string& name) const { return abilityClones.count(name) != 0; }
    wkClientUnitAbility* FindAbility(const std::string& name) const;

    // Production progress of the queue's first entry, seconds; the queue packets reset it and the frame
    // update advances it. progressFraction runs from 0 to 1 and drops to 0 when done.
    float progressElapsed = 0;
    float progressDuration = 0;
    float progressFraction = 0;
    kaArray<UnitQueueEntry> productionQueue;
    // World units above the ground that an airborne unit lands at: 0, or 30 on top of something.
    float landingOffset = 0;
    // The session's fog bookkeeping: the engine's disc handle, the map reveal handle and the disc that
    // the fog grid holds for the unit.
    int32_t visibilityDiscId = -1;
    int32_t revealHandle = -1;
    UnitSightDisc sightDisc;
    // Half-extents of the selection circle, world units; 0 takes the default.
    std::array<float, 2> bbFix{};
    // The ability names in template order; the slot index of a clone is its place here.
    kaArray<std::string> abilityNames;
    UnitHistoryRecord storyRecord;
    uint8_t storySide = kNoStorySide;
    uint8_t formerSide = kNoStorySide;
    // Seconds left of an ability animation played once.
    float abilityAnimTime = 0;

protected:
    // The yaw of a direction code, radians.
    static float DirectionYaw(uint32_t code);
    // The clip that a unit state plays, or null.
    static const char* StateClip(uint32_t state);
    bool IsAnimated() const;
    static void CheckFlagPosition(uint32_t bit);
    // Loops the clip of the state when the unit's model has one.
    void PlayStateLoop(wkIEntity& model, uint32_t forState, float fade) const;
    void PlayOnceThenIdle(const std::string& clip, float fade);

    // Construction steps.
    void CreateModel();
    void PrepareModel();
    void FindAnimations();
    void CreateRider();
    void CloneAbilities();

    // Frame update steps.
    void UpdateVoices();
    void UpdateAnimationState(float dt);
    void FaceTarget();
    void FollowMuzzleEffect();
    void MoveModel(wkIEntity& model, float dt);
    void Arrive(wkIEntity& model);
    void PlaceModel(wkIEntity& model, const wkPoint3& position);
    void TurnBody(wkIEntity& model, float dt);
    void TurnTurret(float dt);
    float GroundUnderModel(const wkIEntity& model) const;
    void UpdateFlyingHeight(wkIEntity& model, float dt);
    void UpdateProgress(float dt);
    void TickAbilities(float dt);
    // The local player's idle units try their automatic abilities, last listed first, every period.
    void TryAutoAbilities(float dt);
    void BeginStep(UnitCell from, bool running);
    void StartStateAnimation(bool running);

    // Turning and placement.
    void TurnModelTo(float radians);
    void UpdateRiderPosition();
    bool ModelMayJump(UnitCell to) const;
    static void FastNormalize2D(float& x, float& y);
    static void Scale2D(float& x, float& y, float factor);
    // A melee attack clip chosen at random, "attack" when the chosen one is missing.
    std::string ChooseMeleeClip() const;
    wkIEffectManager* Effects() const;
    void StartMuzzleEffect(wkIEffectManager& effects);
    void PlayWoundEffect(wkIEffectManager& effects, kaRenderableUnit& target);
    void PlayOwnerBurst(wkIEffectManager& effects, const kaRenderableUnit& target);
    UnitStateSound* FindStateSound(uint32_t key) const;

    float autoAbilityTimer = 0;  // seconds
    float autoAbilityPeriod = 0; // seconds
    wkIEntity* rider = nullptr;  // owned; released in the destructor or handed to the corpses
    kaRenderableUnit* targetUnit = nullptr;
    std::array<float, 2> stepOffset{};   // x, z world units from the cell to the interpolation point
    std::array<float, 2> stepVelocity{}; // step vector over step length
    bool modelMoving = false;
    std::array<float, 2> modelTarget{}; // world x, z
    float modelSpeed = 0;               // world units per second
    float modelHeight = 0;              // world units
    float bodyTargetYaw = 0;            // radians in [0, 2 pi)
    float bodyTurnRate = 0;             // radians per second, signed
    bool hasTurretModel = false;
    float turretTargetYaw = 0;
    float turretTurnRate = 0;
    bool selectedFlag = false;
    std::array<int32_t, kUnitStateCount> animIds;
    int32_t muzzleBone = -1;
    wkISound* voiceSound = nullptr;  // owned
    wkISound* effectSound = nullptr; // owned
    uint32_t modelDirection = 0;
    std::bitset<kDisplayFlags> displayFlags;
    kaArray<UnitEffectEntry> attachedEffects;
    std::map<std::string, std::unique_ptr<wkClientUnitAbility>> abilityClones;
    bool animStarted = false;
    uint32_t soundState = 0;
    std::map<uint32_t, std::unique_ptr<UnitStateSound>> stateSounds;
    float randomIdleTimer = 0; // seconds
};

// Whether the unit takes the women's life stories: its template's name is "Widow" or has "Woman" in it,
// in that case.
bool IsWidowOrWoman(const kaRenderableUnit& unit);
