/*
 * Checks how the core sets up sound, with and without a device. Without one, InitSound and
 * GetSoundSystem both answer with a negative code and no system is handed out. With a loopback
 * device, the test parses the shipped sounds.xml itself and asks the system for each entry,
 * comparing the result with the entry's attributes.
 */
#include "Engine/Core/wkCore.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class CoreSound : public testing::Test {
protected:
    wkCore core{{Folders::DataFolder(), Folders::UserFolder()}};
};

TEST_F(CoreSound, WithoutAnAudioDeviceTheGameRunsSilent) {
    EXPECT_LT(core.InitSound(std::unique_ptr<wkAudioDevice>()), 0);
    wkOwned<wkISoundSystem> system;
    EXPECT_LT(core.GetSoundSystem(system), 0);
    EXPECT_FALSE(system);
}

TEST_F(CoreSound, EverySoundOfTheShippedTableCanBeMade) {
    // A loopback device mixes into memory, so the test needs no sound hardware.
    auto device = wkAudioDevice::OpenLoopback(44100);
    if (!device)
        GTEST_SKIP() << "OpenAL gives no loopback device here";
    ASSERT_EQ(core.InitSound(std::move(device)), SoundOk);
    wkOwned<wkISoundSystem> system;
    ASSERT_EQ(core.GetSoundSystem(system), SoundOk);
    ASSERT_TRUE(system);

    std::ifstream file(Folders::DataFolder() / "Sounds" / "sounds.xml");
    std::stringstream text;
    text << file.rdbuf();
    auto table = Xml::Document::Parse(text.str(), "Sounds/sounds.xml");
    ASSERT_TRUE(table) << table.Error();
    int made = 0;
    for (Xml::Element entry : table.Root().Children("sound")) {
        const auto name = entry.Attr<std::string>("name");
        wkOwned<wkISound> sound;
        EXPECT_EQ(system->CreateSound(name, SoundGroupEffects, sound), SoundOk) << name;
        // Fatal, because the checks below dereference the sound.
        ASSERT_TRUE(sound) << name;
        EXPECT_EQ(sound->Is3D(), entry.Attr<bool>("positional")) << name;
        EXPECT_GT(sound->GetLength(), 0.0) << name;
        ++made;
    }
    // An empty table would skip the loop and pass unnoticed without this count.
    EXPECT_GT(made, 0);
}

} // namespace
