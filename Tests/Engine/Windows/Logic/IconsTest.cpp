/*
 * Checks which picture a button shows when the icon catalogue, the layout and a reaction set
 * pictures on it in turn, and how a text over the picture is drawn. The fixture writes its own
 * small icon list to a scratch folder for the catalogue, while the windows come from the shared
 * sample layout. Results are read from a painted frame and not from the button's settings, so they
 * cover the choice of state as well. The preloading test works on the catalogue alone.
 */
#include "WindowsFixture.h"

#include "Engine/Core/wkIconCatalogue.h"
#include "Tests/Support/ScratchFolder.h"

namespace Tests {
namespace {

class Icons : public WindowsTest {
protected:
    Icons() {
        // The members are already built when this body runs, so the catalogue exists before its
        // file does and has to read the list later, when it is first needed.
        scratch.Write("Data/UI/icons.xml", R"(<root>
            <group name="side_good">
                <icon name="Soldier" id="12" image="UI/Icons/soldier.png"/>
                <icon name="Medic" id="13" image="UI/Icons/medic.png"/>
            </group>
            <group name="common"><icon name="Bread" id="40" image="UI/Icons/bread.png"/></group>
        </root>)");
        root = Show("UI/Samples/controls.xml");
    }

    // The picture that the window would draw now.
    std::string Drawn(const WK_UI::IWindow& window) {
        // Runs a frame and takes the first image drawn over exactly the window's rectangle. An
        // empty result means that the window drew no picture.
        Frame();
        for (const auto& op : painter.ops)
            if (op.kind == "image" && op.rect == window.GetScreenRect())
                return op.detail;
        return "";
    }

    // The order matters: the file system is built from the folder and the catalogue from the file
    // system.
    ScratchFolder scratch;
    wkFileSystem scratchFiles{scratch.Path() / "Data"};
    wkIconCatalogue icons{scratchFiles};
    std::shared_ptr<WK_UI::IWindow> root;
};

TEST_F(Icons, AButtonShowsItsIconInEveryStateUntilItsDefaultIsRestored) {
    WK_UI::IWindow& slot = Find(root, "Slot1");
    // The list spells the name Medic, so the lookup must ignore case.
    icons.SetButtonIcon(&slot, icons.IconFromXml("medic"));
    EXPECT_EQ(Drawn(slot), "UI/Icons/medic.png");
    // Under the pointer the button uses its hover state, which has to carry the icon too.
    MoveTo(slot);
    EXPECT_EQ(Drawn(slot), "UI/Icons/medic.png");
    slot.RestoreDefaultIcon();
    EXPECT_EQ(Drawn(slot), "");
    icons.SetButtonIcon(&slot, 999); // unknown: no picture
    EXPECT_EQ(Drawn(slot), "");
}

TEST_F(Icons, TheAlternativeKeepsTheLayoutsStatePictures) {
    auto& slot = dynamic_cast<wkWindow&>(Find(root, "Slot2"));
    slot.SetDefaultStateIcon(kIconHover, {"UI/Frames/hover.png", {}});
    // Unlike SetButtonIcon, this leaves a state picture from the layout alone: bread shows at
    // rest, the frame picture under the pointer.
    icons.SetButtonIconAlt(&slot, 40);
    EXPECT_EQ(Drawn(slot), "UI/Icons/bread.png");
    MoveTo(slot);
    EXPECT_EQ(Drawn(slot), "UI/Frames/hover.png");
    icons.SetWindowImage(&Find(root, "Lamp"), 12);
    // This form of any_cast gives null when another type is held, so the check tells that the
    // lamp's render data is a texture.
    ASSERT_NE(std::any_cast<WK_UI::TextureRenderData>(&Find(root, "Lamp").GetRenderData()), nullptr);
    EXPECT_EQ(icons.GetIconRenderData(12)->image, "UI/Icons/soldier.png");
    // Id 0 stands for no icon and gives an empty result.
    EXPECT_FALSE(icons.GetIconRenderData(0));
}

// The layout names a slot's picture after the program put another on each of its states, as when an
// ability follows a building's upgrade on one slot of the command bar: the layout's picture shows.
TEST_F(Icons, ALayoutsPictureReplacesTheOneTheProgramPutOnTheButton) {
    auto& slot = dynamic_cast<wkWindow&>(Find(root, "Slot1"));
    slot.SetDefaultStateIcon(kIconHover, {"UI/Frames/hover.png", {}});
    // Covers the hover picture set just above, which has to come back at the end of the test.
    icons.SetButtonIcon(&slot, 13);
    ASSERT_EQ(Drawn(slot), "UI/Icons/medic.png");
    WK_UI::Message message;
    // Runs the layout's own reaction by name, with the root as its window.
    registry.Execute("Controls.SlotPicture", root.get(), message);
    EXPECT_EQ(Drawn(slot), "UI/Hud/Orders/move.png");
    MoveTo(slot);
    EXPECT_EQ(Drawn(slot), "UI/Frames/hover.png") << "the layout's own hover picture";
}

// A count over an icon stands on a plate of its own when the look asks for one, between the picture and
// the text and as wide as the text.
TEST_F(Icons, ATextOverAnIconStandsOnItsPlate) {
    constexpr uint32_t kPlate = 0xC0101418;
    auto& slot = dynamic_cast<wkWindow&>(Find(root, "Slot3"));
    icons.SetButtonIcon(&slot, 12);
    // Collects, in drawing order, what begins inside the slot. The frame around it is left out, so
    // that picture, plate and text are all that can remain.
    const auto drawn = [&] {
        Frame();
        std::vector<RecordingPainter::Op> within;
        for (const auto& op : painter.ops)
            if (op.kind != "frame image" && op.rect.x >= slot.GetScreenRect().x &&
                op.rect.x < slot.GetScreenRect().x + slot.GetScreenRect().width &&
                op.rect.y >= slot.GetScreenRect().y &&
                op.rect.y < slot.GetScreenRect().y + slot.GetScreenRect().height)
                within.push_back(op);
        return within;
    };
    const auto plain = drawn();
    // Without a plate colour there are only the picture and the text, so the third entry below has
    // to be the plate.
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].kind, "image");
    EXPECT_EQ(plain[1].kind, "text");

    for (const wkTextAlign align : {kAlignRight, kAlignLeft, kAlignCenter}) {
        slot.Look().textBackColor = kPlate;
        slot.Look().text.align = align;
        // The plate has to come between the two: drawn earlier it would be hidden by the picture,
        // and later it would cover the text.
        const auto plated = drawn();
        ASSERT_EQ(plated.size(), 3u) << align;
        EXPECT_EQ(plated[0].kind, "image");
        ASSERT_EQ(plated[1].kind, "fill");
        EXPECT_EQ(plated[1].colour, kPlate);
        EXPECT_EQ(plated[2].detail, "3");
        const WK_UI::Rect plate = plated[1].rect, text = plated[2].rect, whole = slot.GetScreenRect();
        // The single character 3 is 7 wide, and with 2 on each side the plate is 11.
        EXPECT_EQ(plate.width, 7 + 2 * 2) << "the text's width and a margin each side";
        EXPECT_LE(plate.height, whole.height);
        // The plate may stick out of the slot by its own margin of 2, but no further.
        EXPECT_GE(plate.x, whole.x - 2);
        EXPECT_LE(plate.x + plate.width, whole.x + whole.width + 2);
        // Halving whole numbers drops the remainder, so the middles may differ by one.
        const int32_t textMiddle = text.y + text.height / 2, plateMiddle = plate.y + plate.height / 2;
        EXPECT_LE(std::abs(textMiddle - plateMiddle), 1);
        if (align == kAlignRight)
            EXPECT_GT(plate.x, whole.x + whole.width / 2);
        else if (align == kAlignLeft)
            EXPECT_LT(plate.x + plate.width, whole.x + whole.width / 2);
        else
            EXPECT_LE(std::abs(plate.x + plate.width / 2 - (whole.x + whole.width / 2)), 1);
    }
}

TEST_F(Icons, PreloadingAGroupDecodesEachOfItsPictures) {
    std::vector<std::string> decoded;
    // The result counts the pictures of the group even though nothing is decoded yet.
    EXPECT_EQ(icons.PreloadGroup("side_good", 1), 2); // no window yet: nothing to decode on
    icons.SetPreloader([&](const std::string& image) { decoded.push_back(image); });
    EXPECT_EQ(icons.PreloadGroup("SIDE_GOOD", 1), 2);
    // Two entries in the order of the file: the call without a preloader left nothing behind, and
    // the other group's bread is not among them.
    EXPECT_EQ(decoded, (std::vector<std::string>{"UI/Icons/soldier.png", "UI/Icons/medic.png"}));
    EXPECT_EQ(icons.PreloadGroup("side_evil", 1), 0);
}

} // namespace
} // namespace Tests
