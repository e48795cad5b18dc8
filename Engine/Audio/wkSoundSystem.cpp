/*
 * Turns sound names into voices and keeps those voices going from frame to frame. A name is looked
 * up in the sound table, then becomes either a streamed voice for a long file or one that plays a
 * cached clip. CreateSound gives the voice to the caller, while PlaySound and FadeOutSound put it
 * in `released`, which holds it until Update finds it inactive. Update must run regularly, because
 * it moves the listener, applies the voices' changes and drops the finished ones.
 */
#include "wkSoundSystem.h"

#include "Stockpile/Log.h"

#include "wkAlSpace.h"
#include "wkSndFileSource.h"
#include "wkSound.h"
#include "wkVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

constexpr const char* kTablePath = "Sounds/sounds.xml";
constexpr const char* kSoundFolder = "Sounds/";
constexpr std::array<std::string_view, 3> kSoundExtensions = {".wav", ".ogg", ".flac"};
constexpr double kMillisecondsPerSecond = 1000.0;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

wkSoundSystem::wkSoundSystem(std::unique_ptr<wkAudioDevice> device, const wkPathResolver& data,
                             const wkITimer& clock)
    : device(std::move(device)), data(data), clock(clock) {
    // Within the reference distance a sound grows no louder; beyond it the level falls in inverse
    // proportion, so with a reference of 50 units and the default rolloff it is half at 100.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    LoadTable();
    SetListener(listener);
}

wkSoundSystem::~wkSoundSystem() {
    if (references != 0) {
        SC_LOG(app, Error) << "wkSoundSystem: " << references << " references were never released.";
    }
}

void wkSoundSystem::LoadTable() {
    const auto file = data.Find(kTablePath);
    if (!file) {
        SC_LOG(app, Error) << "wkSoundSystem: the sound table '" << kTablePath << "' is missing.";
        return;
    }
    table.Parse(ReadText(*file).c_str(), kTablePath);
}

// The insertion succeeds only the first time a name is seen. The reason is not part of the key, so
// a second, different failure of the same name is not logged until Reset.
void wkSoundSystem::ReportOnce(const std::string& name, const std::string& why) {
    if (reported.insert(name).second) {
        SC_LOG(app, Error) << "wkSoundSystem: the sound '" << name << "' " << why << ".";
    }
}

std::shared_ptr<wkSoundBuffer> wkSoundSystem::Clip(const wkSoundEntry& entry, const std::string& name,
                                                   int32_t& result) {
    // The same file may be wanted both as it is and mixed down, and the two are different buffers.
    // The suffix keeps them apart in the cache.
    const std::string key = entry.file + (entry.positional ? "#mono" : "");
    if (const auto known = clips.find(key); known != clips.end())
        return known->second;
    const auto file = data.FindAsset(entry.file, kSoundExtensions);
    if (!file) {
        ReportOnce(name, "has no file '" + entry.file + "'");
        result = SoundNotFound;
        return nullptr;
    }
    std::string error;
    auto clip = wkSoundBuffer::Load(*file, entry.positional, error);
    // Failures are not cached: the next request tries the file again, though the log stays quiet.
    if (!clip) {
        ReportOnce(name, "cannot be decoded from '" + entry.file + "': " + error);
        result = SoundDamaged;
        return nullptr;
    }
    clips.emplace(key, clip);
    return clip;
}

// Returns null with the reason in `result`. For a listed sound the table's group applies and
// `group` is ignored.
std::shared_ptr<wkVoice> wkSoundSystem::MakeVoice(const std::string& name, int32_t group, bool once,
                                                  int32_t& result) {
    wkSoundEntry entry;
    if (const wkSoundEntry* listed = table.Find(name)) {
        // A copy, so that `once` can switch off the loop without changing the table.
        entry = *listed;
        entry.loop = entry.loop && !once;
    } else {
        // A sound the table does not list is a plain one-shot of the caller's group: a data path, or a
        // name in the sound folder.
        const bool isPath = name.find_first_of("/\\") != std::string::npos;
        // "click" becomes "Sounds/click", while "Music/theme" already has a slash and is used as
        // it stands.
        entry.file = isPath ? name : kSoundFolder + name;
        entry.group = group;
    }
    result = SoundOk;
    // Null with SoundOk means that the sound is not one to stream, and the clip path takes over.
    // Null with another result is a real failure and ends here.
    if (auto streamed = StreamVoice(entry, name, result); streamed || result != SoundOk)
        return streamed;
    auto clip = Clip(entry, name, result);
    if (!clip)
        return nullptr;
    auto voice = wkVoice::Create(*this, std::move(clip), entry);
    if (!voice)
        result = SoundNoVoice;
    return voice;
}

// Null with `result` untouched leaves the sound to Clip. That includes a file that is missing or
// whose header cannot be read (its length counts as 0), so Clip is the one to report it.
std::shared_ptr<wkVoice> wkSoundSystem::StreamVoice(const wkSoundEntry& entry, const std::string& name,
                                                    int32_t& result) {
    // A positional sound is short, and mixed down to one channel when it is held.
    if (entry.positional || clips.contains(entry.file))
        return nullptr;
    const auto file = data.FindAsset(entry.file, kSoundExtensions);
    if (!file || wkSndFileSource::SecondsIn(*file) <= kStreamSeconds)
        return nullptr;
    std::string error;
    auto source = wkSndFileSource::Open(*file, error);
    if (!source) {
        ReportOnce(name, "cannot be decoded from '" + entry.file + "': " + error);
        result = SoundDamaged;
        return nullptr;
    }
    auto voice = wkVoice::Create(*this, wkStreamFeed::Create(std::move(source), entry.loop), entry);
    if (!voice)
        result = SoundNoVoice;
    return voice;
}

int32_t wkSoundSystem::CreateStreamSound(std::unique_ptr<wkPcmSource> source, int32_t group,
                                         wkOwned<wkISound>& sound) {
    // The holder is emptied first, so a sound it held before is released even when this call
    // fails.
    sound.reset();
    wkSoundEntry entry;
    entry.group = group;
    auto voice = wkVoice::Create(*this, wkStreamFeed::Create(std::move(source), false), entry);
    if (!voice)
        return SoundNoVoice;
    sound.reset(new wkSound(std::move(voice)));
    return SoundOk;
}

int32_t wkSoundSystem::CreateSound(const std::string& name, int32_t group, wkOwned<wkISound>& sound) {
    sound.reset();
    int32_t result = SoundOk;
    auto voice = MakeVoice(name, group, false, result);
    if (voice)
        sound.reset(new wkSound(std::move(voice)));
    return result;
}

int32_t wkSoundSystem::PlaySound(const std::string& name, int32_t group, const wkPoint3* position) {
    int32_t result = SoundOk;
    // Nothing holds a sound that is let go, so even one that loops in the table plays once through.
    auto voice = MakeVoice(name, group, true, result);
    if (!voice)
        return result;
    voice->SetPlace(position ? *position : listener.position);
    result = voice->Play();
    // The caller gets no handle, so this reference keeps the voice alive until Update sees that it
    // has finished. A voice that failed to play is dropped at once.
    if (result == SoundOk)
        released.push_back(std::move(voice));
    return result;
}

int32_t wkSoundSystem::FadeOutSound(wkISound* sound, uint32_t milliseconds) {
    // The cast gives null for a null pointer as well as for a sound of another class.
    auto* own = dynamic_cast<wkSound*>(sound);
    if (!own)
        return SoundBadArgument;
    const auto& voice = own->Voice();
    voice->FadeOut(Now(), milliseconds / kMillisecondsPerSecond);
    // Holding the voice here lets the fade run on after the caller releases the sound. The search
    // avoids a second entry when the sound is faded twice.
    if (std::find(released.begin(), released.end(), voice) == released.end())
        released.push_back(voice);
    voice->Commit();
    return SoundOk;
}

float wkSoundSystem::GetListenerDistance(const wkPoint3& point) const {
    const float dx = point.x - listener.position.x;
    const float dy = point.y - listener.position.y;
    const float dz = point.z - listener.position.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int32_t wkSoundSystem::UpdateSound(wkISound* sound) {
    auto* own = dynamic_cast<wkSound*>(sound);
    if (!own)
        return SoundBadArgument;
    own->Voice()->Commit();
    return SoundOk;
}

void wkSoundSystem::SetListener(const wkListenerPose& pose) {
    listener = pose;
    const wkAlSpace::Vector at = wkAlSpace::FromWorld(pose.position);
    const wkAlSpace::Vector forward = wkAlSpace::FromWorld(pose.forward);
    const wkAlSpace::Vector up = wkAlSpace::FromWorld(pose.up);
    // OpenAL takes both directions in one array, forward first and then up. They are mirrored in z
    // like the position, or left and right would be swapped.
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, at.x, at.y, at.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void wkSoundSystem::Update() {
    if (listenerSource) {
        // A source that gives no pose this time leaves the listener where it was.
        if (const auto pose = listenerSource())
            SetListener(*pose);
    }
    const double now = Now();
    for (wkVoice* voice : voices)
        voice->Apply(now);
    // Done after the loop, since dropping the last reference destroys a voice and `voices` holds
    // plain pointers.
    std::erase_if(released, [](const std::shared_ptr<wkVoice>& voice) { return !voice->IsActive(); });
}

// Makes sure that one more voice may start. At the limit it stops the playing voice that started
// earliest, passing over looping ones; when all of them loop, nothing is stopped and the answer is
// false.
bool wkSoundSystem::MakeRoom() {
    uint32_t playing = 0;
    wkVoice* first = nullptr;
    for (wkVoice* voice : voices) {
        if (!voice->IsPlaying())
            continue;
        ++playing;
        if (!voice->Loops() && (!first || voice->StartOrder() < first->StartOrder()))
            first = voice;
    }
    if (playing < kSoundVoiceLimit)
        return true;
    if (!first)
        return false;
    first->Stop();
    return true;
}

// Only counts; the system is not destroyed at 0. The test comes before the subtraction so that a
// surplus release cannot take the count below 0.
void wkSoundSystem::Release() {
    if (references == 0) {
        SC_LOG(app, Error) << "wkSoundSystem: a reference was released twice.";
        return;
    }
    --references;
}

// Lets go of the voices held here and of the cached clips, so later requests load from disk again.
// Failures already logged can be logged anew. The table and the listener stay.
void wkSoundSystem::Reset() {
    released.clear();
    clips.clear();
    reported.clear();
}
