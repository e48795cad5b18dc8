/*
 * Checks that a core with no window refuses to set up a mouse or keyboard and leaves both null.
 */
#include "Engine/Core/wkCore.h"
#include "Stockpile/Folders.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreInput, WithoutAWindowThereIsNoMouseOrKeyboard) {
    wkCore core({Folders::DataFolder(), Folders::UserFolder()});
    EXPECT_FALSE(core.InitMouse());
    EXPECT_FALSE(core.InitKeyboard());
    EXPECT_EQ(core.GetMouse(), nullptr);
    EXPECT_EQ(core.GetKeyboard(), nullptr);
}

} // namespace
