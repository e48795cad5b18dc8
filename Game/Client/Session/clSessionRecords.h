// The small records of the game session: objectives, control groups, corpses, reveals, move clusters,
// screen messages, timers, statistics, building labels, the fade and the drag rectangle, and the
// record from which a unit is built.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkOwned.h"
#include "Game/Common/Net/NetPoint.h"
#include "Game/Common/Util/kaArray.h"
#include "Game/Common/Util/kaScaledTimer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class kaRenderableUnit;

struct clObjective {
    enum State : uint8_t { Open = 0, Completed = 1, Failed = 2 };

    uint8_t state = Open;
    uint8_t primary = 0;
    // Message catalogue ids.
    int32_t titleId = 0;
    int32_t infoId = 0;
};

// The units of a number key, in the order they were added.
struct clControlGroup {
    int number = 0;
    kaArray<uint32_t> units;
};

// The model of a removed unit, shown while it stays and then fading out.
struct clCorpse {
    // Game milliseconds.
    uint32_t startMs = 0;
    wkOwned<wkIEntity> model;
    uint32_t stayMs = 0;
    uint32_t fadeMs = 0;
};

// A reveal of the fog at a cell that an ability opened.
struct clPointReveal {
    int32_t handle = -1;
    int16_t x = 0;
    int16_t y = 0;
    // Map cells.
    int32_t radius = 0;
};

// Units of one move order that stand near each other and keep their formation.
struct clMoveCluster {
    kaArray<kaRenderableUnit*> units;
    // Map cells.
    float centreX = 0;
    float centreY = 0;
};

struct clScreenMessage {
    float secondsLeft = 0;
    std::string text;
    uint32_t colour = 0xFFFFFFFF; // ARGB
    int32_t height = 0;           // pixels, as wrapped on the screen
};

// A countdown or clock that a script runs for the player.
struct clPlayerTimer {
    int32_t totalSeconds = 0;
    float secondsLeft = 0;
};

// The local player's game statistics, in the order of the wire: the counts, the mission time, the
// scores.
struct clGameStatistics {
    enum Count : uint32_t {
        RecruitedUnits,
        TrainedUnits,
        TrainedBattleUnits,
        UpgradedUnits,
        MaximumUnits,
        ProducedUnits,
        KilledUnits,
        LostUnits,
        PickedUpScrolls,
        UsedScrolls,
        AcquiredBuildings,
        UpgradedBuildings,
        LostBuildings,
        AverageSpirit,
        MaximumSpirit,
        AverageFood,
        MaximumFood,
        AverageMoney,
        MaximumMoney,
        AverageHousing,
        MaximumHousing,
        kCounts
    };
    enum Score : uint32_t {
        TotalUnits,
        GameScore,
        UnitScore,
        EconomyScore,
        BattleScore,
        ActionsPerMinute,
        kScores
    };

    std::array<uint32_t, kCounts> counts{};
    float missionSeconds = 0;
    std::array<uint32_t, kScores> scores{};
};

// The statistics as the log shows them at the end of a mission.
std::string GameStatisticsText(const clGameStatistics& statistics);

// One building label of the current drawing pass.
struct clBuildingLabel {
    // Screen pixels of the label's centre.
    float x = 0;
    float y = 0;
    std::string text;
    float alpha = 1;
    // 0..1 of the template's hit points.
    float health = 0;
    // 0..1; above 1 there is no progress bar.
    float progress = 2;
    bool highlighted = false;
    uint32_t textWidth = 0;
    uint32_t textHeight = 0;
    uint32_t owner = 0;
};

// The screen fade of a scheduled transition; its timer runs on the core clock at speed 1.
struct clFade {
    bool active = false;
    float length = 0;   // seconds
    float elapsed = 0;  // seconds
    float duration = 0; // seconds
    std::unique_ptr<kaScaledTimer> timer;
};

// The drag rectangle of the game view, in device pixels.
struct clSelectionRect {
    float startX = 0;
    float startY = 0;
    float endX = 0;
    float endY = 0;
    bool active = false;
};

// The server's record of a unit, from which the session builds it.
struct clUnitCreateInfo {
    static constexpr uint8_t kNoSide = 3;
    static constexpr int32_t kNoContainer = -1;

    uint8_t owner = 0;
    uint32_t unitId = 0;
    uint32_t templateId = 0;
    NetPoint cell{0, 0};
    uint8_t direction = 0; // 0..7
    uint32_t historyIndex = 0;
    bool fixedName = false;
    // The side before a conversion or replacement; kNoSide for none.
    uint8_t formerSide = kNoSide;
    // The side the story is told for; kNoSide for the unit's own.
    uint8_t storySide = kNoSide;
    // Taken when above 0.
    float health = 0;
    // Taken when 0 or more and the template has spirit.
    float spirit = -1;
    int32_t containerId = kNoContainer;
};
