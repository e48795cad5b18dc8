// The two log channels of the process: `app` for the program and the engine, `srv` for the server.
//
// A record is composed only when its level is enabled, as a text stream, and handed to the channel whole:
//
//     SC_LOG(srv, Error) << "Failed to load map '" << name << "'";
//
// Records go to the log file in the user folder; warnings and errors also to standard error. Listeners
// (tests, the console) see every record that a channel accepts.
#pragma once

#include "Platform/Export.h"

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace Log {

enum Level : int {
    Debug = 1000,
    Info = 1200,
    Warning = 1400,
    Error = 1600,
};

using Listener = std::function<void(std::string_view channel, int level, const std::string& text)>;

class SC_EXPORT Logger {
public:
    explicit Logger(std::string channel);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    const std::string& Name() const { return name; }
    bool is_enabled(int level) const;
    void write_msg(int level, const std::string& text);

    // Records below this level are neither composed nor written. Debug by default.
    void SetLevel(int level);

private:
    std::string name;
    // Read by every thread that logs, while any thread may change it.
    std::atomic<int> threshold;
};

SC_EXPORT Logger& app();
SC_EXPORT Logger& srv();

// Listeners are called on the thread that writes, under the channels' lock; they must not log.
// AddListener returns a key for RemoveListener.
SC_EXPORT int AddListener(Listener listener);
SC_EXPORT void RemoveListener(int key);

// Redirects the file output; an empty path closes the file. Opened in the user folder on first use.
SC_EXPORT void SetFile(const std::string& path);

// One record under composition; written when it goes out of scope.
class Record {
public:
    Record(Logger& logger, int level) : logger(logger), level(level) {}
    ~Record() { logger.write_msg(level, text.str()); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    std::ostringstream& Stream() { return text; }

private:
    Logger& logger;
    int level;
    std::ostringstream text;
};

} // namespace Log

#define SC_LOG(channel, level)                                                                               \
    if (!::Log::channel().is_enabled(::Log::level)) {                                                        \
    } else                                                                                                   \
        ::Log::Record(::Log::channel(), ::Log::level).Stream()
