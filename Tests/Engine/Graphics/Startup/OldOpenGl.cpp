// Starts the test display before any test, so that the device finds one whose OpenGL is too old.
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <gtest/gtest.h>

namespace {

class TestDisplay : public testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Tests::EnsureDisplay(error)) << error;
    }
};

const auto* const display = testing::AddGlobalTestEnvironment(new TestDisplay);

} // namespace
