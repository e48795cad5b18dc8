/*
 * Logs two records on different channels and levels, then reads the log file back from the test's
 * own user folder.
 */
#include "Tests/Stockpile/Startup/FreshDocuments.h"

#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using LogFile = Tests::FreshDocuments;

TEST_F(LogFile, RecordsReachTheFileInTheUserFolder) {
    SC_LOG(app, Info) << "a record for the file";
    SC_LOG(srv, Warning) << "a warning for the file";
    Log::SetFile("");
    std::ifstream file(Folders::UserFolder() / "sablecrest.log");
    std::stringstream content;
    content << file.rdbuf();
    // Channel, level and text are looked for as one piece, so whatever the line holds before them
    // does not matter.
    EXPECT_NE(content.str().find("[app] info: a record for the file"), std::string::npos) << content.str();
    EXPECT_NE(content.str().find("[srv] warning: a warning for the file"), std::string::npos)
        << content.str();
}

} // namespace
