#include "Tests/Support/LogCapture.h"

#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

TEST(Log, RecordsReachTheFileInTheUserFolder) {
    SC_LOG(app, Info) << "a record for the file";
    Log::SetFile("");
    std::ifstream file(Folders::UserFolder() / "sablecrest.log");
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_NE(content.str().find("[app] info: a record for the file"), std::string::npos);
}

} // namespace
