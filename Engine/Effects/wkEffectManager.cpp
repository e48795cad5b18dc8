/*
 * Keeps the live effects in a map by handle and steps, places and draws them through it. Create
 * copies a definition into a new effect, Place and Start act on it by handle, and Draw measures
 * the time since the last frame, runs Update, then passes the gathered sprites to the renderer.
 * Calls with an unknown handle change nothing and return false. A handle stops working once its
 * effect is reset, stopped, cleared or found to be over in Update.
 */
#include "wkEffectManager.h"

#include "Engine/Api/wkIEntity.h"
#include "Stockpile/Log.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace {

constexpr const char* kDefinitionsPath = "Effects/effects.xml";
// Each effect draws its own stream of numbers from its handle, so a replay looks the same.
constexpr uint32_t kSeedStep = 2654435761u;

} // namespace

// Without the file the manager still works, but its definitions stay empty and Create returns
// kNoEffect for whatever name it is given.
wkEffectManager::wkEffectManager(const wkPathResolver& data, const wkITimer& clock) : clock(clock) {
    const auto file = data.Find(kDefinitionsPath);
    if (!file) {
        SC_LOG(app, Error) << "wkEffectManager: the effect definitions '" << kDefinitionsPath
                           << "' are missing.";
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    definitions.Parse(text.str().c_str(), kDefinitionsPath);
}

int32_t wkEffectManager::Create(const std::string& name) {
    const wkEffectDefinition* definition = definitions.Find(name);
    if (!definition) {
        // The set remembers names already reported, so a script asking for a missing effect each
        // frame logs it once.
        if (reported.insert(name).second) {
            SC_LOG(app, Error) << "wkEffectManager: there is no effect '" << name << "'.";
        }
        return kNoEffect;
    }
    if (nextHandle == std::numeric_limits<int32_t>::max())
        return kNoEffect; // handles are never used twice
    const int32_t handle = nextHandle++;
    // The product wraps modulo 2^32, which is well defined for unsigned numbers. Handle 0 gives
    // seed 1, handle 1 gives 2654435762.
    const uint32_t seed = static_cast<uint32_t>(handle) * kSeedStep + 1u;
    effects.emplace(handle, std::make_unique<wkEffect>(name, *definition, seed));
    return handle;
}

wkEffect* wkEffectManager::Live(int32_t effect) {
    const auto found = effects.find(effect);
    return found == effects.end() ? nullptr : found->second.get();
}

const wkEffect* wkEffectManager::Get(int32_t effect) const {
    const auto found = effects.find(effect);
    return found == effects.end() ? nullptr : found->second.get();
}

bool wkEffectManager::Place(int32_t effect, int32_t mode, const wkPoint3& value) {
    wkEffect* live = Live(effect);
    if (!live)
        return false;
    switch (mode) {
    case EffectAtPoint:
        // A fixed point must end the attachment, because OriginOf prefers the entity's position
        // over the stored one.
        live->Attach(nullptr);
        live->SetPosition(value);
        return true;
    case EffectDirection:
        live->SetDirection(value);
        return true;
    case EffectTarget:
        live->SetTarget(value);
        return true;
    default:
        return false;
    }
}

bool wkEffectManager::Place(int32_t effect, int32_t mode, wkIEntity* entity) {
    wkEffect* live = Live(effect);
    if (!live || mode != EffectOnEntity || !entity)
        return false;
    live->Attach(entity);
    // Storing the position as well gives the effect a place of its own from the start; while
    // attached, OriginOf asks the entity afresh.
    live->SetPosition(entity->GetPosition());
    return true;
}

bool wkEffectManager::Place(int32_t effect, int32_t mode, float value) {
    wkEffect* live = Live(effect);
    if (!live || mode != EffectAngle)
        return false;
    live->SetAngle(value);
    return true;
}

bool wkEffectManager::Place(int32_t effect, int32_t mode, uint32_t value) {
    wkEffect* live = Live(effect);
    if (!live || mode != EffectColour)
        return false;
    live->SetTint(value);
    return true;
}

bool wkEffectManager::Start(int32_t effect) {
    wkEffect* live = Live(effect);
    if (!live)
        return false;
    // Start takes no origin, so the stored position is brought up to date with the camera or
    // entity first.
    live->SetPosition(OriginOf(*live));
    live->Start();
    return true;
}

// Destroys the effect with its particles at once; to play it again takes a new Create, whereas
// Restart keeps the handle.
bool wkEffectManager::Reset(int32_t effect) {
    return effects.erase(effect) > 0;
}

bool wkEffectManager::Restart(int32_t effect) {
    wkEffect* live = Live(effect);
    if (!live)
        return false;
    live->SetPosition(OriginOf(*live));
    live->Restart();
    return true;
}

bool wkEffectManager::Hide(int32_t effect) {
    wkEffect* live = Live(effect);
    if (live)
        live->SetHidden(true);
    return live != nullptr;
}

bool wkEffectManager::Show(int32_t effect) {
    wkEffect* live = Live(effect);
    if (live)
        live->SetHidden(false);
    return live != nullptr;
}

bool wkEffectManager::IsAlive(int32_t effect) const {
    return effects.count(effect) > 0;
}

// The map is ordered by handle and handles only grow, so with several effects of one name this
// returns the oldest still alive.
int32_t wkEffectManager::Find(const std::string& name) const {
    for (const auto& [handle, effect] : effects) {
        if (effect->Name() == name)
            return handle;
    }
    return kNoEffect;
}

void wkEffectManager::StopOnEntity(wkIEntity* entity) {
    // The null test matters: unattached effects hold a null entity and would otherwise all match a
    // null argument.
    std::erase_if(effects,
                  [entity](const auto& entry) { return entity && entry.second->Entity() == entity; });
}

void wkEffectManager::ForgetEntity(wkIEntity* entity) {
    for (auto& [handle, effect] : effects) {
        if (entity && effect->Entity() == entity) {
            // The position is copied while the entity can still be asked, so this must run before
            // the entity is destroyed.
            effect->SetPosition(entity->GetPosition());
            effect->Attach(nullptr);
        }
    }
}

// Picks the emitter's place in order of precedence: the camera for effects that follow it, then
// the entity, then the stored position. A following effect falls through to the others while there
// is no camera.
wkPoint3 wkEffectManager::OriginOf(const wkEffect& effect) const {
    if (effect.Definition().followCamera && camera) {
        if (const auto eye = camera())
            return *eye;
    }
    if (effect.Entity())
        return effect.Entity()->GetPosition();
    return effect.Position();
}

void wkEffectManager::Update(double realSeconds) {
    // Written as a negated comparison so that a NaN counts as no time too, along with zero and
    // negative steps.
    const bool still = paused || speed < 0.0f || !(realSeconds > 0.0);
    const float seconds = still ? 0.0f : static_cast<float>(realSeconds * speed);
    // Effects are stepped even with zero seconds, so their origin keeps up during a pause. At
    // speed 2, a real 0.02 s becomes 0.04 s of game time.
    for (auto& [handle, effect] : effects)
        effect->Step(seconds, OriginOf(*effect));
    // Removal waits until the loop is done, since erasing inside it would invalidate its iterator.
    std::erase_if(effects, [](const auto& entry) { return entry.second->IsOver(); });
}

void wkEffectManager::Gather(std::vector<wkParticleSprite>& out) const {
    for (const auto& [handle, effect] : effects)
        effect->Gather(out);
}

void wkEffectManager::Draw() {
    const double now = clock.GetTime1();
    // The first frame has no predecessor and counts as zero seconds. The time is recorded during a
    // pause too, so resuming does not make the effects jump ahead.
    Update(lastDraw ? now - *lastDraw : 0.0);
    lastDraw = now;
    sprites.clear();
    Gather(sprites);
    if (renderer)
        renderer(sprites);
}
