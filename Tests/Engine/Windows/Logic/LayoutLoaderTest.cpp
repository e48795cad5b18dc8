/*
 * Loads layouts and checks both ways it can end: a good file becomes a tree of placed and styled
 * windows with its reactions registered, and a bad one logs a single error and changes nothing.
 * The good cases use the shared sample layout. The bad ones are written to a scratch folder and
 * read by a second loader that shares the fixture's manager and registry, so anything a failed
 * load left behind in either could be found there.
 */
#include "WindowsFixture.h"

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Windows/wkWindow.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScratchFolder.h"

namespace Tests {
namespace {

using LayoutLoader = WindowsTest;

TEST_F(LayoutLoader, BuildsTheTreeInFileOrderWithStylesAnchorsAndRepeatedSlots) {
    auto root = Show("UI/Samples/controls.xml");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetId(), 5000);
    // The panel is 620 x 440, so at this screen size it begins at (1024 - 620) / 2 = 202 and (768
    // - 440) / 2 = 164.
    WK_UI::IWindow& panel = Find(root, "Panel");
    EXPECT_EQ(panel.GetChild(0)->GetName(), "Title");
    EXPECT_EQ(panel.GetChild(1)->GetName(), "Lamp");
    // Centred at 1024 x 768, and the lamp anchored to the panel's top right corner.
    EXPECT_EQ(panel.GetScreenRect(), (WK_UI::Rect{202, 164, 620, 440}));
    // GetRect counts from the parent: 576 + 28 = 604, which leaves 16 to the panel's right edge at
    // 620.
    EXPECT_EQ(Find(root, "Lamp").GetRect(), (WK_UI::Rect{576, 12, 28, 28}));
    // Six slots from one element, each with its own name, id and place.
    WK_UI::IWindow& slot3 = Find(root, "Slot3");
    // The repeated ids go up by one and the places by 46, so the third slot has 5103 and begins at
    // 16 + 92 = 108.
    EXPECT_EQ(slot3.GetId(), 5103);
    EXPECT_EQ(slot3.GetText(), "3");
    EXPECT_EQ(slot3.GetRect().x, 16 + 2 * 46);
    EXPECT_EQ(root->GetChildById(5106), root->FindChild("Slot6"));
    // The button style inherits the panel's text colour; "A;B" finds B below A.
    EXPECT_EQ(Find(root, "OK").GetTextColor(), 0xFFE6ECF1u);
    EXPECT_EQ(root->FindChild("Panel;OK"), root->FindChild("OK"));
    // The path is read from the outside in, and Panel is not below Saves.
    EXPECT_EQ(root->FindChild("Saves;Panel"), nullptr);
}

TEST_F(LayoutLoader, ScalesFromTheSmallestToTheLargestScreen) {
    // The width grows 2.5 times but the height only 1.875 times, and the smaller one sets the
    // scale. 620 becomes 1162.5, rounded to 1163, and the left edge (2560 - 1163) / 2 is cut to
    // 698.
    manager.SetScreenSize(2560, 1440);
    auto root = Show("UI/Samples/controls.xml");
    // 1440 / 768 = 1.875: the panel grows and stays centred.
    EXPECT_EQ(Find(root, "Panel").GetScreenRect(), (WK_UI::Rect{698, 307, 1163, 825}));
    // The open layout is placed anew without loading it again, and it returns to exactly its first
    // rectangle, so rounding must not build up from one size to the next.
    manager.SetScreenSize(1024, 768);
    EXPECT_EQ(Find(root, "Panel").GetScreenRect(), (WK_UI::Rect{202, 164, 620, 440}));
}

TEST_F(LayoutLoader, IdsStayTheSameAcrossReloadsAndSkins) {
    std::shared_ptr<WK_UI::IWindow> good, evil;
    ASSERT_TRUE(loader.Load("UI/Samples/controls.xml", good, kLayoutGoodSkin, 0));
    // Other capitals and backslashes name the same file, so the ids must not depend on how the
    // path is written.
    ASSERT_TRUE(loader.Load("ui\\samples\\CONTROLS.xml", evil, kLayoutEvilSkin, 0));
    for (const char* name : {"Panel", "Title", "Saves", "Tip"}) {
        EXPECT_NE(Find(good, name).GetId(), 0) << name;
        EXPECT_EQ(Find(good, name).GetId(), Find(evil, name).GetId()) << name;
    }
    // Sameness across loads would be worth little if windows of one layout shared an id.
    EXPECT_NE(Find(good, "Panel").GetId(), Find(good, "Title").GetId());
    // The skin flag picks the side's accent.
    const auto accent = [&](auto& root) {
        return dynamic_cast<wkWindow&>(Find(root, "OK")).Look().accentColor;
    };
    EXPECT_EQ(accent(good), 0xFF5AB4E6u);
    EXPECT_EQ(accent(evil), 0xFFC8283Cu);
}

// One faulty layout: a label for failure messages, the file's text, and what the error record has
// to contain.
struct BrokenLayout {
    const char* what;
    const char* text;
    // Lines count from 1. Where the text is not even XML, only the file is asked for.
    const char* where; // file and line in the log
};

// The place named is where the fault shows up: a doubled id at its second use, a bad frame border
// from a style at the button that uses the style, and a fault in an included file under that
// file's own name.
const BrokenLayout kBrokenLayouts[] = {
    {"not XML", "<layout>\n<window name=\"A\">\n</layout>", "UI/broken.xml"},
    {"unknown kind", "<layout>\n<window>\n<bottun name=\"B\"/>\n</window>\n</layout>", "UI/broken.xml:3"},
    {"unknown attribute", "<layout>\n<window>\n<button nmae=\"B\"/>\n</window>\n</layout>",
     "UI/broken.xml:3"},
    {"bad rectangle", "<layout>\n<window rect=\"0 0 wide 10\"/>\n</layout>", "UI/broken.xml:2"},
    {"bad colour", "<layout>\n\n<window color=\"red\"/>\n</layout>", "UI/broken.xml:3"},
    {"id twice", "<layout>\n<window>\n<button id=\"7\"/>\n<button id=\"7\"/>\n</window>\n</layout>",
     "UI/broken.xml:4"},
    {"id 0", "<layout>\n<window id=\"0\"/>\n</layout>", "UI/broken.xml:2"},
    {"unknown style", "<layout>\n<window style=\"Nope\"/>\n</layout>", "UI/broken.xml:2"},
    {"two roots", "<layout>\n<window/>\n<window/>\n</layout>", "UI/broken.xml:3"},
    {"no window", "<layout>\n<style name=\"S\"/>\n</layout>", "UI/broken.xml:1"},
    {"missing include", "<layout>\n<include file=\"UI/none.xml\"/>\n<window/>\n</layout>", "UI/broken.xml:2"},
    {"include of itself", "<layout>\n<include file=\"UI/broken.xml\"/>\n<window/>\n</layout>",
     "UI/broken.xml:2"},
    {"fault in an include", "<layout>\n<include file=\"UI/part.xml\"/>\n<window/>\n</layout>",
     "UI/part.xml:3"},
    {"unknown step", "<layout>\n<reaction name=\"R\">\n<explode/>\n</reaction>\n<window/>\n</layout>",
     "UI/broken.xml:3"},
    {"list without row", "<layout>\n<list name=\"L\"/>\n</layout>", "UI/broken.xml:2"},
    {"scroll bar not a slider",
     "<layout>\n<window>\n<list scrollBar=\"B\">\n<row><button/></row>\n</list>\n"
     "<button name=\"B\"/>\n</window>\n</layout>",
     "UI/broken.xml:3"},
    {"runaway repeat",
     "<layout>\n<window>\n<repeat count=\"100000\"><button/></repeat>\n</window>\n</layout>",
     "UI/broken.xml:3"},
    {"bad frame border", "<layout>\n<window>\n<button frameBorder=\"12 wide\"/>\n</window>\n</layout>",
     "UI/broken.xml:3"},
    {"frame border in a style",
     "<layout>\n<style name=\"S\" frameBorder=\"-4\"/>\n<window>\n\n<button "
     "style=\"S\"/>\n</window>\n</layout>",
     "UI/broken.xml:5"},
};

TEST_F(LayoutLoader, AMalformedLayoutNamesItsFileAndLineAndChangesNothing) {
    ScratchFolder scratch;
    wkFileSystem scratchFiles{scratch.Path() / "Data"};
    wkLayoutLoader scratchLoader{scratchFiles, manager, registry};
    // Needed only by the case with a fault in an include: the window on its third line is what
    // must be reported.
    scratch.Write("Data/UI/part.xml", "<layout>\n<style name=\"S\"/>\n<window/>\n</layout>");
    auto shown = Show("UI/Samples/controls.xml");
    const WK_UI::Rect before = Find(shown, "Panel").GetScreenRect();
    for (const BrokenLayout& broken : kBrokenLayouts) {
        scratch.Write("Data/UI/broken.xml", broken.text);
        // A new capture for each case, so that exactly one record is asked of each load.
        LogCapture log;
        // Starts out holding the layout on show, so a load that cleared it or put a half-built
        // tree there would be noticed.
        std::shared_ptr<WK_UI::IWindow> out = shown;
        EXPECT_FALSE(scratchLoader.Load("UI/broken.xml", out, 0, 0)) << broken.what;
        EXPECT_EQ(out, shown) << broken.what;
        EXPECT_EQ(log.Matching(Log::Error, {broken.where}).size(), 1u) << broken.what;
    }
    // R is the reaction with the unknown step in the table above.
    EXPECT_EQ(registry.Find("R"), nullptr);
    // Id 5000 is the root of the sample layout, which must still be the one the manager finds.
    EXPECT_EQ(manager.FindWindow(5000), shown.get());
    EXPECT_EQ(Find(shown, "Panel").GetScreenRect(), before);
}

TEST_F(LayoutLoader, ALayoutThatFailsLateRegistersNoneOfItsReactions) {
    ScratchFolder scratch;
    wkFileSystem scratchFiles{scratch.Path() / "Data"};
    wkLayoutLoader scratchLoader{scratchFiles, manager, registry};
    scratch.Write("Data/UI/late.xml",
                  "<layout>\n<reaction name=\"Late\"><hide/></reaction>\n"
                  "<window>\n<button onClick=\"Late\" rect=\"1 2 3\"/>\n</window>\n</layout>");
    LogCapture log;
    std::shared_ptr<WK_UI::IWindow> out;
    EXPECT_FALSE(scratchLoader.Load("UI/late.xml", out, 0, 0));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(registry.Find("Late"), nullptr);
    EXPECT_EQ(log.Matching(Log::Error, {"UI/late.xml:4", "rect"}).size(), 1u);
    // The same capture goes on here; the file name in the filter keeps this record apart from the
    // first.
    EXPECT_FALSE(scratchLoader.Load("UI/absent.xml", out, 0, 0));
    EXPECT_EQ(log.Matching(Log::Error, {"UI/absent.xml"}).size(), 1u);
}

TEST_F(LayoutLoader, TheLoadEventRunsOnceTheLayoutsReactionsAreThere) {
    WK_UI::IWindow* registered = nullptr;
    // Has to be set before Show, as the event runs while the layout is being loaded.
    On("Controls.RegisterTip", [&](WK_UI::IWindow& window, WK_UI::Message& message) {
        registered = message.GetWindow();
        // Controls.Toggle comes from the layout itself, so finding it here shows that the
        // reactions were registered before the event ran.
        EXPECT_NE(registry.Find("Controls.Toggle"), nullptr);
        manager.SetTooltipWindow(&window);
        return 1;
    });
    auto root = Show("UI/Samples/controls.xml");
    // The message names the window whose load event it is, and the tooltip set inside the reaction
    // must still be in force after loading.
    EXPECT_EQ(registered, root->FindChild("Tip"));
    EXPECT_EQ(manager.GetTooltipWindow(), registered);
}

} // namespace
} // namespace Tests
