// Gives each test a documents folder of its own, and so a user folder, a user.cfg and a log file of its
// own, however many tests run at once. The folder must be chosen before anything looks it up, so these
// tests live in a program that touches no setting or log during static initialisation.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Tests {

class FreshDocuments : public testing::Test {
protected:
    void SetUp() override {
        // Child processes of death tests run the test again from its start, so they pick the same folder.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string folder = std::string(std::getenv("HOME")) + "/" + test->name();
        setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
    }
};

} // namespace Tests
