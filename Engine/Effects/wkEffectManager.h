// The effect manager behind wkIEffectManager: the definitions, the live effects by handle, and the game
// clock that steps them.
#pragma once

#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkITimer.h"
#include "Engine/Files/wkPathResolver.h"

#include "wkEffect.h"
#include "wkEffectDefinition.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class wkEffectManager final : public wkIEffectManager {
public:
    // Where the camera is, for the effects that follow it; none while there is no camera.
    using CameraSource = std::function<std::optional<wkPoint3>()>;

    // Draws the particles of a frame; the graphics device gives it.
    using Renderer = std::function<void(const std::vector<wkParticleSprite>&)>;

    // Reads "Effects/effects.xml" below the data folder. The clock times Draw and must outlive the
    // manager.
    wkEffectManager(const wkPathResolver& data, const wkITimer& clock);

    int32_t Create(const std::string& name) override;
    bool Place(int32_t effect, int32_t mode, const wkPoint3& value) override;
    bool Place(int32_t effect, int32_t mode, wkIEntity* entity) override;
    bool Place(int32_t effect, int32_t mode, float value) override;
    bool Place(int32_t effect, int32_t mode, uint32_t value) override;
    bool Start(int32_t effect) override;
    bool Reset(int32_t effect) override;
    bool Restart(int32_t effect) override;
    bool Hide(int32_t effect) override;
    bool Show(int32_t effect) override;
    bool IsAlive(int32_t effect) const override;
    int32_t Find(const std::string& name) const override;
    void StopOnEntity(wkIEntity* entity) override;
    void Draw() override;
    void SetPaused(bool paused) override { this->paused = paused; }
    bool IsPaused() const override { return paused; }
    void SetSpeed(float speed) override { this->speed = speed; }

    void FollowCamera(CameraSource source) { camera = std::move(source); }
    void SetRenderer(Renderer draw) { renderer = std::move(draw); }
    // Once a frame, with the real seconds since the last: steps every effect on game time and frees
    // those that are over.
    void Update(double realSeconds);
    // The entity is being released: its effects stay where it was last seen.
    void ForgetEntity(wkIEntity* entity);
    // Every visible particle, for the renderer.
    void Gather(std::vector<wkParticleSprite>& out) const;
    // Ends every effect, as at the end of a game.
    void Clear() { effects.clear(); }

    const wkEffect* Get(int32_t effect) const;

private:
    wkEffect* Live(int32_t effect);
    wkPoint3 OriginOf(const wkEffect& effect) const;

    wkEffectDefinitions definitions;
    std::map<int32_t, std::unique_ptr<wkEffect>> effects;
    std::set<std::string> reported;
    CameraSource camera;
    Renderer renderer;
    const wkITimer& clock;
    std::optional<double> lastDraw;
    std::vector<wkParticleSprite> sprites;
    int32_t nextHandle = 0;
    bool paused = false;
    float speed = 1.0f;
};
