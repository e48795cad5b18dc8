// The sound system behind wkISoundSystem, on one audio device.
#pragma once

#include "Engine/Api/wkISoundSystem.h"
#include "Engine/Api/wkITimer.h"
#include "Engine/Files/wkPathResolver.h"

#include "wkAudioDevice.h"
#include "wkPcmSource.h"
#include "wkSoundBuffer.h"
#include "wkSoundTable.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class wkVoice;

// Where the listener stands and looks, in world space.
struct wkListenerPose {
    wkPoint3 position;
    wkPoint3 forward{0.0f, 0.0f, 1.0f};
    wkPoint3 up{0.0f, 1.0f, 0.0f};
};

class wkSoundSystem final : public wkISoundSystem {
public:
    // Reads the sound table from the data folder; the resolver and the clock must outlive the system.
    wkSoundSystem(std::unique_ptr<wkAudioDevice> device, const wkPathResolver& data, const wkITimer& clock);
    ~wkSoundSystem() override;
    wkSoundSystem(const wkSoundSystem&) = delete;
    wkSoundSystem& operator=(const wkSoundSystem&) = delete;

    // Clips longer than this that are not positional stream from their file as they play.
    static constexpr double kStreamSeconds = 20.0;

    int32_t CreateSound(const std::string& name, int32_t group, wkOwned<wkISound>& sound) override;
    // A new, stopped sound that plays from the source, such as a video's audio track, in that volume
    // group; on failure `sound` stays null.
    int32_t CreateStreamSound(std::unique_ptr<wkPcmSource> source, int32_t group, wkOwned<wkISound>& sound);
    int32_t PlaySound(const std::string& name, int32_t group, const wkPoint3* position) override;
    int32_t FadeOutSound(wkISound* sound, uint32_t milliseconds) override;
    float GetListenerDistance(const wkPoint3& point) const override;
    int32_t UpdateSound(wkISound* sound) override;
    void Update() override;
    void Release() override;

    // A new reference, for wkICore::GetSoundSystem.
    void AddReference() { ++references; }
    uint32_t References() const { return references; }

    // Update asks this for the listener's pose each frame; none leaves the listener where it is. The
    // core ties it to the camera.
    using ListenerSource = std::function<std::optional<wkListenerPose>()>;
    void FollowListener(ListenerSource source) { listenerSource = std::move(source); }
    void SetListener(const wkListenerPose& pose);

    wkAudioDevice& Device() { return *device; }
    // Stops every sound that was let go and forgets the clips, as at the end of a game.
    void Reset();

    // For the voices.
    void Attach(wkVoice& voice) { voices.insert(&voice); }
    void Detach(wkVoice& voice) { voices.erase(&voice); }
    // Frees a voice for one more sound when all are taken, by cutting the sound that began first of
    // those that do not loop; false when every voice loops.
    bool MakeRoom();
    uint64_t NextStartOrder() { return ++startCount; }
    double Now() const { return clock.GetTime1(); }

private:
    std::shared_ptr<wkVoice> MakeVoice(const std::string& name, int32_t group, bool once, int32_t& result);
    std::shared_ptr<wkSoundBuffer> Clip(const wkSoundEntry& entry, const std::string& name, int32_t& result);
    // The voice of a clip that streams from its file, or null when the clip is short enough to hold.
    std::shared_ptr<wkVoice> StreamVoice(const wkSoundEntry& entry, const std::string& name, int32_t& result);
    // One record a name: a game asks again every frame for a sound that is not there.
    void ReportOnce(const std::string& name, const std::string& why);
    void LoadTable();

    // Declared first, so that it ends last: every source and buffer is freed while its context lives.
    std::unique_ptr<wkAudioDevice> device;
    const wkPathResolver& data;
    const wkITimer& clock;
    wkSoundTable table;
    std::map<std::string, std::shared_ptr<wkSoundBuffer>> clips;
    std::set<std::string> reported;
    std::set<wkVoice*> voices;
    // Sounds that play on after their caller let them go: fire-and-forget ones and fades.
    std::vector<std::shared_ptr<wkVoice>> released;
    ListenerSource listenerSource;
    wkListenerPose listener;
    uint64_t startCount = 0;
    uint32_t references = 0;
};
