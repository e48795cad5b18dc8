// The session's numbered sound channels, and the voices of units and of a selection.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <string>

namespace {

// Bit of PlaySound's flags: a sound already playing on the channel goes on.
constexpr uint32_t kKeepPlaying = 1;
// A kind is also the first index of its names in the template's sound table, so the selected voice
// can use 3 to 5, the ordered voice 6 to 8 and the shot voice 12 to 14.
constexpr int kSelectedVoice = 3;
constexpr int kOrderedVoice = 6;
constexpr int kShotVoice = 12;
// A voice is one of up to this many consecutive names of the template's sound table.
constexpr uint32_t kVoiceVariants = 3;
// The highest index a voice may read; it cuts a run short near the end, so kind 32 tries 32 and 33
// only.
constexpr uint32_t kLastVoiceSlot = 33;
// More selected units than this speak as a group line.
constexpr uint32_t kSingleVoiceLimit = 2;
// Up to this many selected units use the "3" lines, more use the "6" lines.
constexpr uint32_t kSmallGroup = 5;

// If any link on the way to the network client is absent, the session counts as not being a
// replay.
bool IsReplay() {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    clClientNet* net = connections ? connections->GetNetworkClient() : nullptr;
    return net && net->IsReplayMode();
}

} // namespace

// A channel holds one sound, and a new one replaces it. An entry in SoundChannels is enough for
// kKeepPlaying to return early; the sound itself is not asked whether it still plays. Failures are
// returned as codes, otherwise the result of Play.
int clClientHandler::PlaySound(int channel, const std::string& name, float x, float y, float z,
                               uint32_t flags) {
    const auto held = SoundChannels.find(channel);
    if (held != SoundChannels.end()) {
        if (flags & kKeepPlaying)
            return SoundOk;
        // The old sound is dropped before the new one is created, so the channel stays empty if a
        // later step fails.
        SoundChannels.erase(held);
    }
    wkOwned<wkISoundSystem> sounds;
    const int32_t system = Core ? Core->GetSoundSystem(sounds) : SoundNoDevice;
    // A negative code is passed on as it is; a success that delivered no object becomes an error
    // here, so the code below can use the pointer.
    if (system < 0 || !sounds)
        return system < 0 ? system : SoundNoDevice;
    wkOwned<wkISound> sound;
    const int32_t created = sounds->CreateSound(name, SoundGroupUnits, sound);
    if (created < 0 || !sound)
        return created < 0 ? created : SoundNotFound;
    // The position matters only for a 3D sound and is set before Play, so that it starts in its
    // place. For other sounds the coordinates are ignored.
    if (sound->Is3D()) {
        const int32_t placed = sound->SetWorldPosition({x, y, z});
        if (placed < 0)
            return placed;
    }
    const int32_t played = sound->Play();
    // Only a sound that started takes the channel; the move into the map lets it outlive this
    // call.
    if (played >= 0)
        SoundChannels[channel] = std::move(sound);
    return played;
}

// Looks at the message channel only. The map still owns the sound, so the pointer must not be kept
// past the next PlaySound on that channel.
wkISound* clClientHandler::GetChannelSound() const {
    const auto held = SoundChannels.find(MessageChannel);
    return held == SoundChannels.end() ? nullptr : held->second.get();
}

void clClientHandler::RaiseMusic() {
    if (MusicPlayer)
        MusicPlayer->SetLevel(wkMusicPlayer::kWarmLevel);
}

// Selection and order voices stay silent in a replay, while other kinds are still heard.
void clClientHandler::PlayUnitVoice(uint32_t unitId, int kind) {
    if ((kind == kSelectedVoice || kind == kOrderedVoice) && IsReplay())
        return;
    kaRenderableUnit* unit = FindUnit(unitId);
    if (!unit || !unit->GetTemplate() || kind < 0)
        return;
    const auto& names = unit->GetTemplate()->sounds;
    uint32_t count = 0;
    // Counts the filled names from `kind` on and stops at the first empty one, so a name behind a
    // gap is not used. With 6 and 7 filled and 8 empty the count is 2. A count of 0 must return
    // before the remainder below divides by it.
    while (count < kVoiceVariants && kind + count <= kLastVoiceSlot && !names[kind + count].empty())
        ++count;
    if (count == 0)
        return;
    // The cast to unsigned keeps the remainder from being negative. For kind 6, count 2 and a
    // random 5 the index is 6 + 5 % 2 = 7.
    const std::string& name = names[kind + static_cast<uint32_t>(clRandom::Next()) % count];
    unit->PlaySound(name, kind == kShotVoice);
    if (kind == kShotVoice && OwnsUnit(*unit) && MusicPlayer)
        MusicPlayer->SetLevel(wkMusicPlayer::kHotLevel);
}

// All units share one ability channel, and kKeepPlaying lets the sound held there go on. A second
// ability meanwhile stays unheard, yet the call returns SoundOk.
int clClientHandler::PlayAbilitySound(uint32_t unitId, const std::string& abilityName) {
    kaRenderableUnit* unit = FindUnit(unitId);
    if (!unit || !unit->GetTemplate())
        return SoundBadArgument;
    const auto& lists = unit->GetTemplate()->abilitySounds;
    const auto list = lists.find(abilityName);
    if (list == lists.end() || list->second.empty())
        return SoundNotFound;
    const std::string& name = list->second[static_cast<size_t>(clRandom::Next()) % list->second.size()];
    if (name.empty())
        return SoundNotFound;
    const wkPoint3 at = unit->GetEntityPosition();
    return PlaySound(AbilityChannel, name, at.x, at.y, at.z, kKeepPlaying);
}

// The first selected unit of the local player speaks; a selection without one is silent. The size
// limits count the whole selection, whoever owns the units.
void clClientHandler::PlaySelectionVoice(int kind) {
    kaRenderableUnit* speaker = nullptr;
    for (uint32_t id : Selection) {
        kaRenderableUnit* unit = FindUnit(id);
        if (unit && unit->GetOwner() == LocalSlot) {
            speaker = unit;
            break;
        }
    }
    if (!speaker)
        return;
    if (Selection.GetCount() <= kSingleVoiceLimit) {
        PlayUnitVoice(speaker->GetId(), kind);
        return;
    }
    uint32_t men = 0, women = 0;
    for (uint32_t id : Selection) {
        const kaRenderableUnit* unit = FindUnit(id);
        const std::string base = unit && unit->GetTemplate() ? unit->GetTemplate()->baseType : std::string();
        men += base == "CivilianMan" ? 1 : 0;
        women += base == "CivilianWoman" ? 1 : 0;
    }
    // Group lines exist for civilians only, so a larger selection without a man or woman among
    // them says nothing.
    if (men == 0 && women == 0)
        return;
    // Puts the sound's name together from parts. Seven units with men and women, side 1, kind 3
    // and a counter of 0 give "group_mixed6_good_click_2". A mixed group uses the "6" line
    // whatever its size.
    const bool mixed = men != 0 && women != 0;
    std::string line = "group_";
    if (mixed)
        line += "mixed6_";
    else if (Selection.GetCount() > kSmallGroup)
        line += men ? "man6_" : "woman6_";
    else
        line += men ? "man3_" : "woman3_";
    const clPlayerInfo* local = FindPlayer(LocalSlot);
    line += local && local->side != 1 ? "evil_" : "good_";
    line += kind == kSelectedVoice ? "click_" : "go_";
    // The counter steps instead of being drawn at random, so two lines of the same sort in a row
    // differ. It is shared by all sorts: mixed lines run through 1 to 3, the others through 1 and
    // 2.
    GroupVoiceCounter = (GroupVoiceCounter + 1) % (mixed ? 3 : 2);
    line += std::to_string(GroupVoiceCounter + 1);
    speaker->PlaySound(line, true);
}
