/*
 * Notes each clip start and the release on the wrapper before handing the call to the real entity,
 * wraps each model instance as the real world makes it, and builds a core whose GetWorld gives out
 * that recording world.
 */
#include "RecordingWorld.h"

namespace Tests {

void RecordingEntity::Release() {
    released = true;
    real->Release();
}

void RecordingEntity::Play(const std::string& name, float weight, float fade) {
    clips.push_back(name);
    real->Play(name, weight, fade);
}

void RecordingEntity::PlayOnce(const std::string& name, float weight, float fadeIn, float fadeOut, float time,
                               const std::string& next) {
    clips.push_back("once:" + name);
    real->PlayOnce(name, weight, fadeIn, fadeOut, time, next);
}

wkIEntity* RecordingWorld::CreateModelInstance(const std::string& model) {
    // A refused name never reaches the real world. A null from either branch adds no wrapper, so
    // made holds just the instances that exist.
    wkIEntity* entity = model == refused ? nullptr : real.CreateModelInstance(model);
    if (!entity)
        return nullptr;
    made.push_back(std::make_unique<RecordingEntity>(entity));
    return made.back().get();
}

RecordingCore::RecordingCore(wkICore& real, RecordingWorld& world) {
    using testing::Return;
    ON_CALL(*this, GetWorld()).WillByDefault(Return(&world));
    // The lambdas keep a reference to the real core, so it must outlive this one.
    ON_CALL(*this, GetGraphicsDevice()).WillByDefault([&real] { return real.GetGraphicsDevice(); });
    ON_CALL(*this, GetFileSystem()).WillByDefault([&real] { return real.GetFileSystem(); });
    ON_CALL(*this, GetSoundSystem(testing::_)).WillByDefault(Return(SoundNoDevice));
}

} // namespace Tests
