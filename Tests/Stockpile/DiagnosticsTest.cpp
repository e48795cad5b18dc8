#include "Tests/Support/LogCapture.h"

#include "Stockpile/Diagnostics.h"

#include <gtest/gtest.h>

namespace {

int Checked(int slot) {
    SC_ASSERT(slot < 6);
    return slot;
}

TEST(Diagnostics, AFailedAssertionEndsTheProcessByDefault) {
    ASSERT_EQ(GetDiagAssertOptions(), 0u);
    EXPECT_DEATH(Checked(6), "Assertion failed: slot < 6, .*DiagnosticsTest.cpp, line ");
}

TEST(Diagnostics, WithTheLogOptionAFailedAssertionIsLoggedAndTheProgramGoesOn) {
    Tests::LogCapture capture;
    SetDiagAssertOptions(DiagAssertLogAndContinue);
    EXPECT_EQ(Checked(2), 2);
    EXPECT_EQ(Checked(7), 7);
    SetDiagAssertOptions(0);

    const auto records = capture.Matching(Log::Error, {"Assertion failed: slot < 6", "DiagnosticsTest.cpp"});
    EXPECT_EQ(records.size(), 1u);
}

} // namespace
