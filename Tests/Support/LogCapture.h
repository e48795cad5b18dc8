// Collects the log records written while it lives, for tests that check what was reported.
#pragma once

#include "Stockpile/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Tests {

struct LogRecord {
    std::string channel;
    int level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    // Records at the level or above whose text contains every one of the fragments.
    std::vector<LogRecord> Matching(int minLevel, std::initializer_list<std::string> fragments) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
    int key;
};

} // namespace Tests
