/*
 * Sends log records from two channels to a file, the error stream and registered listeners. A
 * Logger drops records below its own threshold and passes the rest to the single Outputs object,
 * whose mutex keeps records from several threads whole and in one order. The first record opens
 * the default log file unless SetFile was called before.
 */
#include "Log.h"

#include "Folders.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace Log {
namespace {

constexpr const char* kLogFileName = "sablecrest.log";

// Levels between the named ones round down to the nearest; whatever lies below Info becomes debug.
spdlog::level::level_enum ToSpdlog(int level) {
    if (level >= Error)
        return spdlog::level::err;
    if (level >= Warning)
        return spdlog::level::warn;
    if (level >= Info)
        return spdlog::level::info;
    return spdlog::level::debug;
}

// The outputs that both channels share. Built on first use, since records may be written during static
// initialisation, and never destroyed, since they may be written during static destruction.
class Outputs {
public:
    static Outputs& Get() {
        static Outputs* outputs = new Outputs;
        return *outputs;
    }

    void Write(const std::string& channel, int level, const std::string& text) {
        std::lock_guard lock(mutex);
        OpenDefaultFile();
        const auto spdLevel = ToSpdlog(level);
        const spdlog::details::log_msg message(channel, spdLevel, text);
        if (file)
            file->log(message);
        // The sinks are called directly, without a spdlog logger to check their levels, so this
        // test is what keeps lesser records off the console.
        if (level >= Warning)
            console->log(message);
        // Listeners run with the mutex held, and it is not recursive: a listener must not log, nor
        // add or remove listeners, or it would block on itself.
        for (auto& [key, listener] : listeners)
            listener(channel, level, text);
    }

    void SetFile(const std::string& path) {
        std::lock_guard lock(mutex);
        // Set even for an empty path, which turns file output off; otherwise the next record would
        // open the default file.
        fileChosen = true;
        file.reset();
        if (path.empty())
            return;
        try {
            // Appends to an existing file, whereas the default file is truncated when opened. If
            // opening fails, records still reach the console and listeners.
            file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
            file->set_level(spdlog::level::trace);
        } catch (const spdlog::spdlog_ex&) {
            file.reset();
        }
    }

    int AddListener(Listener listener) {
        std::lock_guard lock(mutex);
        // Keys count up from 1 and a removed key is not handed out again.
        listeners.emplace(++lastKey, std::move(listener));
        return lastKey;
    }

    void RemoveListener(int key) {
        // Waits for a record being written, so once this returns the listener is no longer called.
        std::lock_guard lock(mutex);
        listeners.erase(key);
    }

private:
    Outputs() : console(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()) {
        console->set_level(spdlog::level::warn);
        console->set_pattern("[%n] %l: %v");
    }

    // Expects the mutex to be held, as Write does.
    void OpenDefaultFile() {
        if (fileChosen)
            return;
        // Set before the attempt, so a missing folder or a failed open is not tried again for each
        // record.
        fileChosen = true;
        const auto folder = Folders::UserFolder();
        if (folder.empty())
            return;
        try {
            file =
                std::make_shared<spdlog::sinks::basic_file_sink_mt>((folder / kLogFileName).string(), true);
            file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%n] %l: %v");
        } catch (const spdlog::spdlog_ex&) {
            file.reset();
        }
    }

    std::mutex mutex;
    bool fileChosen = false;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::map<int, Listener> listeners;
    int lastKey = 0;
};

} // namespace

Logger::Logger(std::string channel) : name(std::move(channel)), threshold(Debug) {}

Logger::~Logger() = default;

bool Logger::is_enabled(int level) const {
    // Relaxed order is enough because no other data depends on the threshold.
    return level >= threshold.load(std::memory_order_relaxed);
}

void Logger::write_msg(int level, const std::string& text) {
    // Filtering comes first, so a dropped record neither takes the lock nor opens the file.
    if (is_enabled(level))
        Outputs::Get().Write(name, level, text);
}

void Logger::SetLevel(int level) {
    threshold.store(level, std::memory_order_relaxed);
}

Logger& app() {
    // Never destroyed, so destructors of static objects can still log through it.
    static Logger* logger = new Logger("app");
    return *logger;
}

Logger& srv() {
    static Logger* logger = new Logger("srv");
    return *logger;
}

int AddListener(Listener listener) {
    return Outputs::Get().AddListener(std::move(listener));
}

void RemoveListener(int key) {
    Outputs::Get().RemoveListener(key);
}

void SetFile(const std::string& path) {
    Outputs::Get().SetFile(path);
}

} // namespace Log
