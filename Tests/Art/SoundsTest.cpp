/*
 * Opens every sound of the game's table and checks that the files suit the way they are played.
 * The table is read and decoded once, on the first call of Sounds, and the tests share the result.
 * Opening never fails by itself: a sound that can't be read stays in the list marked as not
 * opened, and the first test reports it by name. The others work on the decoded samples or compare
 * names with those in the table.
 */
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kLongest = 5.0;       // seconds, but for music
constexpr double kLongestMusic = 90.0; // seconds
constexpr double kCeiling = 0.95;      // of full scale: nothing clips
constexpr double kSilence = 0.01;      // of full scale, at the ends of a one-shot sound
constexpr double kVoiceSpread = 1.12;  // loudest to quietest voice line, about 1 dB

// One entry of the table with its decoded samples, as floats where 1.0 is full scale. If the file
// didn't open, samples is empty and the measures below all return 0.
struct Sound {
    std::string name;
    std::string group;
    bool loop = false;
    std::vector<float> samples;
    SF_INFO info{};
    bool opened = false;

    double Peak() const {
        double peak = 0;
        for (float s : samples)
            peak = std::max(peak, double(std::fabs(s)));
        return peak;
    }

    // Root mean square of the part that sounds, leaving out the near-silent lead-in and tail.
    double Loudness() const {
        // The threshold follows the sound's own peak, so a quiet line is trimmed as a loud one is.
        // With a peak of 0.5, samples up to 0.01 are left out, and a long pause doesn't pull the
        // loudness down.
        const double floor = 0.02 * Peak();
        double sum = 0;
        size_t count = 0;
        for (float s : samples)
            if (std::fabs(s) > floor) {
                sum += double(s) * s;
                ++count;
            }
        // In pure silence the threshold is 0 and no sample lies above it, so the count must be
        // tested before dividing.
        return count ? std::sqrt(sum / count) : 0.0;
    }

    // The largest step from one sample to the next inside the sound.
    double LargestStep() const {
        // Gives the loop test its measure of what is an ordinary step for this sound. Fewer than
        // two samples give 0.
        double largest = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            largest = std::max(largest, double(std::fabs(samples[i] - samples[i - 1])));
        return largest;
    }
};

Sound Open(const Xml::Element& entry) {
    Sound sound;
    sound.name = entry.Attr<std::string>("name");
    sound.group = entry.Attr<std::string>("group");
    sound.loop = entry.Attr<bool>("loop");
    const std::string path = "Data/" + entry.Attr<std::string>("file");
    // libsndfile expects the info to be zeroed before a file is opened for reading, which the
    // member's initialiser sees to, and fills it in from the file's header.
    SNDFILE* handle = sf_open(path.c_str(), SFM_READ, &sound.info);
    if (!handle)
        return sound;
    sound.opened = true;
    // A frame holds one sample for each channel, and the read below counts in frames. The buffer
    // must therefore be frames times channels long: 22050 frames take 22050 floats in mono and
    // 44100 in stereo.
    sound.samples.resize(size_t(sound.info.frames) * sound.info.channels);
    sf_readf_float(handle, sound.samples.data(), sound.info.frames);
    sf_close(handle);
    return sound;
}

std::vector<Sound> LoadTable() {
    std::ifstream file("Data/Sounds/sounds.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto doc = Xml::Document::Parse(text, "Sounds/sounds.xml");
    std::vector<Sound> sounds;
    for (Xml::Element entry : doc.Root().Children("sound"))
        sounds.push_back(Open(entry));
    return sounds;
}

// The lines of several selected civilians: group_<size>_<side>_<click or go>_<variant>, three variants
// for a mixed group and two for the others.
std::vector<std::string> GroupLines() {
    std::vector<std::string> lines;
    for (const char* size : {"man3", "woman3", "man6", "woman6", "mixed6"})
        for (const char* side : {"good", "evil"})
            for (const char* order : {"click", "go"})
                for (int variant = 1; variant <= (std::string(size) == "mixed6" ? 3 : 2); ++variant)
                    lines.push_back(std::string("group_") + size + "_" + side + "_" + order + "_" +
                                    std::to_string(variant));
    return lines;
}

const std::vector<Sound>& Sounds() {
    // Built on first use and kept until the program ends, so the files are decoded only once
    // however many tests ask.
    static const std::vector<Sound> sounds = LoadTable();
    return sounds;
}

TEST(Sounds, TheTableNamesTheSoundsTheGameAsksForAndEachOpensAsShortMonoPcm) {
    std::set<std::string> names;
    for (const auto& sound : Sounds()) {
        names.insert(sound.name);
        SCOPED_TRACE(sound.name);
        // Ends the test at the first file that didn't open, as the checks on its format would mean
        // nothing.
        ASSERT_TRUE(sound.opened);
        EXPECT_EQ(sound.info.channels, 1);
        EXPECT_EQ(sound.info.samplerate, kRate);
        // The whole format value is compared, so another container or sample width fails even if
        // it would play.
        EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_GT(sound.info.frames, 0);
        // At the expected rate 5 seconds are 110250 frames. Only the group called music gets the
        // longer limit.
        EXPECT_LE(double(sound.info.frames) / kRate, sound.group == "music" ? kLongestMusic : kLongest);
    }
    for (const char* name :
         {"click_0", "click_6", "click_7", "click_8", "car_horn1", "car_horn7", "objective_primary_complete",
          "objective_secondary_failed", "building_remodel", "unit_upgrade_finished", "options_units_sample",
          "options_effects_sample", "main_menu", "music_military_cool_1", "music_military_warm_1",
          "music_military_xhot_1"})
        EXPECT_TRUE(names.count(name)) << name;
    for (const std::string& name : GroupLines())
        EXPECT_TRUE(names.count(name)) << name;
}

TEST(Sounds, EverySoundThatAUnitTemplateNamesIsInTheTable) {
    std::set<std::string> names;
    for (const auto& sound : Sounds())
        names.insert(sound.name);
    std::ifstream file("Data/game/units.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto doc = Xml::Document::Parse(text, "game/units.xml");
    size_t named = 0;
    for (Xml::Element unit : doc.Root().Children("unit"))
        for (Xml::Element sound : unit.Child("sounds").Children()) {
            ++named;
            EXPECT_TRUE(names.count(sound.Attr<std::string>("name")))
                << unit.Attr<std::string>("name") << ": " << sound.Attr<std::string>("name");
        }
    // Makes sure that the loops above compared something: with no unit sounds found they would
    // pass without a check.
    EXPECT_GT(named, 0u);
}

TEST(Sounds, NothingClipsOrIsSilentOneShotsStartAndEndQuietAndLoopsJoinSmoothly) {
    for (const auto& sound : Sounds()) {
        SCOPED_TRACE(sound.name);
        // Must come first: front and back need a sample, and a step between neighbours needs two.
        ASSERT_GE(sound.samples.size(), 2u);
        EXPECT_LT(sound.Peak(), kCeiling);
        // The lower bound catches files that open properly but hold next to nothing to hear.
        EXPECT_GT(sound.Peak(), 0.05);
        const float first = sound.samples.front(), last = sound.samples.back();
        if (sound.loop) {
            // Round the loop, the step from the last sample to the first is no bigger than any inside.
            EXPECT_LE(std::fabs(last - first), sound.LargestStep());
        } else {
            // A one-shot starts from silence and falls back to it, so a first or last sample far
            // from zero would be heard as a click.
            EXPECT_LT(std::fabs(first), kSilence);
            EXPECT_LT(std::fabs(last), kSilence);
        }
    }
}

TEST(Sounds, EveryVoiceLineIsAsLoudAsTheOthers) {
    // For each of two sides and two orders there are four sizes with two variants and one with
    // three: 4 * (4 * 2 + 3) = 44.
    EXPECT_EQ(GroupLines().size(), 44u);
    double quietest = 1e9, loudest = 0;
    for (const auto& sound : Sounds()) {
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        if (sound.name.rfind("voice_", 0) != 0 && sound.name.rfind("group_", 0) != 0)
            continue;
        quietest = std::min(quietest, sound.Loudness());
        loudest = std::max(loudest, sound.Loudness());
    }
    // Fails when no voice line was found, since loudest then stays 0 and the ratio below would say
    // nothing.
    ASSERT_GT(loudest, 0.0);
    // The limit is on the ratio of the extremes, which covers every pair between them. Loudnesses
    // of 0.10 and 0.11 give 1.1 and pass; 0.10 and 0.115 give 1.15 and fail.
    EXPECT_LE(loudest / quietest, kVoiceSpread);
}

} // namespace
