#include "Tests/Support/LogCapture.h"

#include "Stockpile/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

int composed = 0;

std::string Composed() {
    ++composed;
    return "text";
}

TEST(Log, ARecordBelowTheLevelIsNeverComposed) {
    Tests::LogCapture capture;
    Log::srv().SetLevel(Log::Warning);
    composed = 0;
    SC_LOG(srv, Info) << Composed();
    SC_LOG(srv, Error) << Composed() << " " << 42;
    Log::srv().SetLevel(Log::Debug);

    EXPECT_EQ(composed, 1);
    ASSERT_EQ(capture.Records().size(), 1u);
    EXPECT_EQ(capture.Records()[0].channel, "srv");
    EXPECT_EQ(capture.Records()[0].level, Log::Error);
    EXPECT_EQ(capture.Records()[0].text, "text 42");
}

// Under ThreadSanitizer a level that is not kept atomically shows as a race here.
TEST(Log, TheLevelCanChangeWhileAnotherThreadLogs) {
    Tests::LogCapture capture;
    std::thread writer([] {
        for (int i = 0; i < 200; ++i)
            SC_LOG(srv, Info) << "record " << i;
    });
    for (int i = 0; i < 200; ++i)
        Log::srv().SetLevel(i % 2 ? Log::Error : Log::Debug);
    writer.join();
    Log::srv().SetLevel(Log::Debug);
    EXPECT_LE(capture.Records().size(), 200u);
}

} // namespace
