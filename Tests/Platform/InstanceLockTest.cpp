/*
 * Points several Platform::InstanceLock objects at the same user folder, at its neighbour and at a
 * folder that does not exist, and checks which of them owns the lock. A lock lasts as long as its
 * object, so the inner braces and the order of declarations decide who holds it at each step.
 */
#include "Platform/InstanceLock.h"

#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Outcome = Platform::InstanceLock::Outcome;
namespace fs = std::filesystem;

// Two user folders side by side.
class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "first");
        fs::create_directories(root / "second");
    }

    // Must stay above root, which refers into it and is initialised after it.
    Tests::ScratchFolder scratch;
    const fs::path& root = scratch.Path();
};

constexpr const char* kName = "QVH_SX_{7c1f0b2e-5a43-4d8e-9b61-2f3e8d4a6c10}";

TEST_F(InstanceLockTest, OneInstancePerUserFolder) {
    Platform::InstanceLock first(root / "first", kName);
    ASSERT_EQ(first.GetOutcome(), Outcome::Owned) << first.Error();
    Platform::InstanceLock again(root / "first", kName);
    EXPECT_EQ(again.GetOutcome(), Outcome::HeldElsewhere);
    EXPECT_FALSE(again.IsOwned());
    Platform::InstanceLock otherUser(root / "second", kName);
    EXPECT_TRUE(otherUser.IsOwned());
}

TEST_F(InstanceLockTest, TheNextInstanceGetsTheLockOnceTheFirstHasGone) {
    { Platform::InstanceLock first(root / "first", kName); }
    Platform::InstanceLock next(root / "first", kName);
    EXPECT_TRUE(next.IsOwned());
}

// The holder's note reaches the instances that find the lock held; a new holder starts with none.
TEST_F(InstanceLockTest, TheHoldersNoteIsReadByWhoeverFindsTheLockHeld) {
    {
        Platform::InstanceLock first(root / "first", kName);
        ASSERT_TRUE(first.LeaveNote("window 4194310"));
        Platform::InstanceLock second(root / "first", kName);
        EXPECT_EQ(second.GetNote(), "window 4194310");
        // Here second only found the lock held, so its note is refused and the holder's stays.
        EXPECT_FALSE(second.LeaveNote("mine")) << "only the holder notes";
    }
    Platform::InstanceLock next(root / "first", kName);
    ASSERT_TRUE(next.IsOwned());
    // The holder is now next, which left no note, so an empty one is read instead of "window
    // 4194310".
    Platform::InstanceLock after(root / "first", kName);
    EXPECT_EQ(after.GetNote(), "") << "the last holder's note went with it";
}

TEST_F(InstanceLockTest, AFolderThatCannotHoldTheLockFails) {
    // SetUp makes only "first" and "second"; the error has to name the folder that failed.
    Platform::InstanceLock lock(root / "missing", kName);
    EXPECT_EQ(lock.GetOutcome(), Outcome::Failed);
    EXPECT_NE(lock.Error().find("missing"), std::string::npos);
}

} // namespace
