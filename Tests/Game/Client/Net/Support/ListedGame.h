// A hosted game as the join dialog's list sees it: a query reporter on the game's query port that
// answers with the server keys the test sets, each a field that the test may change.
#pragma once

#include "Game/Client/Net/clNetGameQuery.h"
#include "Platform/Online/Keys.h"
#include "Platform/Online/QueryReporter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Tests {

struct ListedGame {
    std::map<int, std::string> keys;
    Platform::Online::QueryReporter reporter;

    explicit ListedGame(std::map<int, std::string> answers) : keys(std::move(answers)) {
        using namespace Platform::Online;
        ReporterCallbacks callbacks;
        callbacks.serverKey = [this](int key) { return keys.contains(key) ? keys[key] : std::string(); };
        callbacks.keyList = [this](KeyKind kind) {
            std::vector<int> list;
            if (kind == KeyKind::Server)
                for (const auto& [key, value] : keys)
                    list.push_back(key);
            return list;
        };
        ReporterSettings settings;
        settings.queryPort = 31321;
        settings.gameName = clNetGameQuery::kGameName;
        EXPECT_EQ(reporter.Start(settings, callbacks), ReporterError::None);
    }
};

} // namespace Tests
