#include "WindowsFixture.h"

#include "Engine/Core/wkIconCatalogue.h"
#include "Tests/Support/ScratchFolder.h"

namespace Tests {
namespace {

class Icons : public WindowsTest {
protected:
    Icons() {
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
        Frame();
        for (const auto& op : painter.ops)
            if (op.kind == "image" && op.rect == window.GetScreenRect())
                return op.detail;
        return "";
    }

    ScratchFolder scratch;
    wkFileSystem scratchFiles{scratch.Path() / "Data"};
    wkIconCatalogue icons{scratchFiles};
    std::shared_ptr<WK_UI::IWindow> root;
};

TEST_F(Icons, AButtonShowsItsIconInEveryStateUntilItsDefaultIsRestored) {
    WK_UI::IWindow& slot = Find(root, "Slot1");
    icons.SetButtonIcon(&slot, icons.IconFromXml("medic"));
    EXPECT_EQ(Drawn(slot), "UI/Icons/medic.png");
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
    icons.SetButtonIconAlt(&slot, 40);
    EXPECT_EQ(Drawn(slot), "UI/Icons/bread.png");
    MoveTo(slot);
    EXPECT_EQ(Drawn(slot), "UI/Frames/hover.png");
    icons.SetWindowImage(&Find(root, "Lamp"), 12);
    ASSERT_NE(std::any_cast<WK_UI::TextureRenderData>(&Find(root, "Lamp").GetRenderData()), nullptr);
    EXPECT_EQ(icons.GetIconRenderData(12)->image, "UI/Icons/soldier.png");
    EXPECT_FALSE(icons.GetIconRenderData(0));
}

TEST_F(Icons, PreloadingAGroupDecodesEachOfItsPictures) {
    std::vector<std::string> decoded;
    EXPECT_EQ(icons.PreloadGroup("side_good", 1), 2); // no window yet: nothing to decode on
    icons.SetPreloader([&](const std::string& image) { decoded.push_back(image); });
    EXPECT_EQ(icons.PreloadGroup("SIDE_GOOD", 1), 2);
    EXPECT_EQ(decoded, (std::vector<std::string>{"UI/Icons/soldier.png", "UI/Icons/medic.png"}));
    EXPECT_EQ(icons.PreloadGroup("side_evil", 1), 0);
}

} // namespace
} // namespace Tests
