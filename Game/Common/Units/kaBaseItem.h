// A carried item: its template, the time its last use still works and the uses it has left. The unit
// that carries it counts the effect time down.
#pragma once

#include "Game/Common/Units/wkIBaseItem.h"

#include <cstdint>

class kaItemTemplate;

class kaBaseItem : public wkIBaseItem {
public:
    explicit kaBaseItem(const kaItemTemplate& itemTemplate);

    // A duration that is not above 0 means the template's use delay. A passive item starts at 0 uses and
    // wraps below it, so it is never used up.
    uint32_t Use(float duration) override;
    // Template id, effect time left, effect over, uses left.
    void Serialize(wkIStream& stream) override;

    // Counts the effect of the last use down by dt seconds; it is over once it drops below 0.
    void Tick(float dt);

    const kaItemTemplate& GetTemplate() const { return *itemTemplate; }
    uint32_t GetTemplateId() const { return templateId; }
    float GetEffectTimeLeft() const { return effectTimeLeft; }
    bool IsEffectOver() const { return effectOver; }
    uint32_t GetUsesLeft() const { return usesLeft; }

private:
    const kaItemTemplate* itemTemplate;
    uint32_t templateId;
    float effectTimeLeft = 0;
    bool effectOver = true;
    uint32_t usesLeft;
};
