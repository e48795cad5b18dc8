/*
 * Checks how icon names are turned into numbers from Data/UI/icons.xml. Names match without regard
 * to case, and 0 stands for an icon without a number. The fixture builds the catalogue before a
 * test writes the file, so loading has to wait for the first question; its outcome is then kept
 * for later ones and shared between threads.
 */
#include "Engine/Core/wkIconCatalogue.h"
#include "Engine/Files/wkFileSystem.h"

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class IconCatalogue : public testing::Test {
protected:
    // The order of these members matters: files is built from scratch's path and icons from files,
    // and they are destroyed in reverse.
    Tests::ScratchFolder scratch;
    wkFileSystem files{scratch.Path() / "Data"};
    wkIconCatalogue icons{files};
};

TEST_F(IconCatalogue, GivesTheNumberOfAnIconByName) {
    scratch.Write("Data/UI/icons.xml", R"(<root>
        <group name="unit_icons">
            <icon name="Soldier" id="12" image="UI/Icons/soldier.png"/>
            <icon name="soldier" id="13"/>
            <icon name="Nameless"/>
        </group>
        <group name="buildings_icons"><icon name="Bank" id="40"/></group>
    </root>)");
    Tests::LogCapture log;
    // The first entry keeps the name, so the answer is 12 and not the 13 of the entry that differs
    // only in case.
    EXPECT_EQ(icons.IconFromXml("SOLDIER"), 12);
    EXPECT_EQ(icons.IconFromXml("Bank"), 40);
    EXPECT_EQ(icons.IconFromXml("Nameless"), 0);
    EXPECT_EQ(icons.IconFromXml("Tank"), 0);
    EXPECT_EQ(log.Matching(Log::Warning, {"UI/icons.xml", "line 4", "'soldier' is taken"}).size(), 1u);
    EXPECT_EQ(log.Matching(Log::Warning, {"UI/icons.xml", "line 5"}).size(), 1u);
}

TEST_F(IconCatalogue, WithoutACatalogueNoIconHasANumber) {
    Tests::LogCapture log;
    EXPECT_EQ(icons.IconFromXml("Soldier"), 0);
    EXPECT_EQ(icons.IconFromXml("Bank"), 0);
    // Two questions give one warning, so the failed load is not tried and reported again.
    EXPECT_EQ(log.Matching(Log::Warning, {"UI/icons.xml"}).size(), 1u) << "said once";
}

TEST_F(IconCatalogue, TwoThreadsLoadItOnce) {
    scratch.Write("Data/UI/icons.xml", R"(<root><group name="g"><icon name="Bank" id="40"/></group></root>)");
    int server = 0;
    // Either thread may be the one that loads the file. The result is read only after the join.
    std::thread serverThread([&] { server = icons.IconFromXml("Bank"); });
    const int program = icons.IconFromXml("bank");
    serverThread.join();
    EXPECT_EQ(server, 40);
    EXPECT_EQ(program, 40);
}

} // namespace
