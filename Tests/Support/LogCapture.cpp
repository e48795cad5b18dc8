/*
 * Registers a log listener that copies each record into a list, from construction to destruction.
 * The mutex guards the list, so records may arrive from one thread while another reads.
 */
#include "LogCapture.h"

namespace Tests {

LogCapture::LogCapture() {
    // The listener keeps `this`, so the capture must stay at one address.
    key = Log::AddListener([this](std::string_view channel, int level, const std::string& text) {
        std::lock_guard lock(mutex);
        records.push_back({std::string(channel), level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(key);
}

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(mutex);
    return records;
}

std::vector<LogRecord> LogCapture::Matching(int minLevel,
                                            std::initializer_list<std::string> fragments) const {
    std::vector<LogRecord> found;
    // Searches a copy, so the lock is not held meanwhile. Without fragments the level alone
    // decides.
    for (const auto& record : Records()) {
        bool all = record.level >= minLevel;
        for (const auto& fragment : fragments)
            all = all && record.text.find(fragment) != std::string::npos;
        if (all)
            found.push_back(record);
    }
    return found;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    records.clear();
}

} // namespace Tests
