// Keeps one instance of the program running per user folder. The lock is a file in the folder that
// the running instance holds locked while it lives; the system lets go of it when the process ends,
// however it ends. Two users, or two HOMEs, have two folders and so run side by side.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

class InstanceLock {
public:
    enum class Outcome {
        Owned,         // this object holds the lock until it is destroyed
        HeldElsewhere, // another instance holds it
        Failed,        // the lock file could not be opened; Error() says why
    };

    // Tries at once, without waiting, the lock `name` (a plain file name) in `folder`.
    InstanceLock(const std::filesystem::path& folder, std::string_view name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome GetOutcome() const { return outcome; }
    bool IsOwned() const { return outcome == Outcome::Owned; }
    const std::string& Error() const { return error; }

    // The holder leaves a short note in the lock for the instances that find it held, such as where
    // its window is; false when it does not hold the lock or the note cannot be written.
    bool LeaveNote(const std::string& text);
    // What the holder noted, as found when the lock was tried: empty when it noted nothing, and for the
    // holder itself.
    const std::string& GetNote() const { return note; }

private:
    int descriptor = -1;
    Outcome outcome = Outcome::Failed;
    std::string error;
    std::string note;
};

} // namespace Platform
