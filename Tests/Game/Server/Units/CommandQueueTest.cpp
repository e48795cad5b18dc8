/*
 * Checks the order in which a unit starts, updates, notifies and deletes its queued commands.
 * Scripted commands write each call into a shared journal, and the tests compare the whole
 * journal, so an extra call fails as surely as a missing one. A command can also change the queue
 * from inside its own call, which the later tests use.
 */
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tests {
namespace {

// A command that writes down what the queue does with it, and can act on its unit from inside a call.
class ScriptedCommand final : public svrUnitBaseCommand {
public:
    ScriptedCommand(kaServerUnit& unit, std::string name, std::vector<std::string>& journal,
                    bool starts = true)
        : svrUnitBaseCommand(unit), name(std::move(name)), journal(journal), starts(starts) {}
    // The flag is still set when the command is deleted from within its own Start or Update, so a
    // deletion that comes too early gives a different journal line.
    ~ScriptedCommand() override { journal.push_back(name + (inCall ? " deleted in its call" : " deleted")); }

    bool Start() override { return Call("start", onStart, starts); }
    bool Update() override { return Call("update", onUpdate, finishes); }
    void OnEvent(UnitCommandEvent event, uint32_t) override {
        journal.push_back(name + " event " + std::to_string(static_cast<uint32_t>(event)));
    }

    std::function<void()> onStart, onUpdate;
    bool finishes = false;

private:
    // The answer is passed by value before the action runs, so an action that changes finishes
    // affects only the next update. The write to inCall after the action needs the command to be
    // still alive.
    bool Call(const char* what, const std::function<void()>& action, bool answer) {
        journal.push_back(name + " " + what);
        inCall = true;
        if (action)
            action();
        inCall = false;
        return answer;
    }

    std::string name;
    std::vector<std::string>& journal;
    bool starts;
    bool inCall = false;
};

class CommandQueue : public UnitsTest {
protected:
    // The commands write into the journal, which goes before the server does.
    ~CommandQueue() override { soldier->ClearCommands(); }

    // The returned reference is good only while the queue keeps the command; one that has
    // finished, was dropped or was cleared must not be touched through it.
    ScriptedCommand& Queue(const std::string& name, bool starts = true) {
        auto command = std::make_unique<ScriptedCommand>(*soldier, name, journal, starts);
        ScriptedCommand& kept = *command;
        soldier->QueueCommand(std::move(command));
        return kept;
    }

    kaServerUnit* soldier = &Place("Soldier", *good, {60, 70});
    std::vector<std::string> journal;
};

TEST_F(CommandQueue, ACommandForAnIdleUnitStartsAtOnceAndTheNextWaitsForIt) {
    ScriptedCommand& first = Queue("a");
    Queue("b");
    EXPECT_EQ(journal, (std::vector<std::string>{"a start"}));
    EXPECT_EQ(soldier->GetCurrentCommandType(), UnitCommandType::None); // a scripted command has no type
    EXPECT_TRUE(soldier->IsCommandRunning());
    first.finishes = true;
    Tick();
    // The follower starts in the tick that ends the first command, but gets its own first update
    // only in a later one.
    EXPECT_EQ(journal, (std::vector<std::string>{"a start", "a update", "a deleted", "b start"}));
}

TEST_F(CommandQueue, CommandsThatDoNotStartAreDroppedInTheSameTick) {
    ScriptedCommand& running = Queue("a");
    for (const char* name : {"b", "c", "d"})
        Queue(name, false);
    Queue("e");
    running.finishes = true;
    journal.clear();
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a update", "a deleted", "b start", "b deleted", "c start",
                                                 "c deleted", "d start", "d deleted", "e start"}));
    EXPECT_EQ(soldier->GetCommandCount(), 1u);
}

TEST_F(CommandQueue, ClearingTellsTheFrontCommandAndDeletesThemAll) {
    Queue("a");
    Queue("b");
    soldier->ClearCommands();
    // Only the started front command gets the event; b never ran and is just deleted.
    EXPECT_EQ(journal, (std::vector<std::string>{"a start", "a event 0", "a deleted", "b deleted"}));
    EXPECT_FALSE(soldier->IsCommandRunning());
}

// A script event that the command fires, or a shot that destroys its own vehicle, can clear the queue in
// the middle of the command's own call.
TEST_F(CommandQueue, ACommandThatClearsItsOwnQueueLivesUntilItsCallReturns) {
    ScriptedCommand& first = Queue("a");
    first.finishes = true;
    // The queue is empty after the clear, so b starts at once, inside a's update and before a is
    // deleted.
    first.onUpdate = [&] {
        soldier->ClearCommands();
        Queue("b");
    };
    Tick();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a start", "a update", "a event 0", "b start", "a deleted"}));
    // a's answer "finished" must not end b.
    EXPECT_EQ(soldier->GetCommandCount(), 1u);
    EXPECT_TRUE(soldier->IsCommandRunning());
}

TEST_F(CommandQueue, ACommandThatClearsTheQueueAsItStartsLeavesTheNewOrderToRun) {
    ScriptedCommand& running = Queue("a");
    ScriptedCommand& second = Queue("b", false);
    // The answer of b is false, but by then c is at the front; the refusal must not drop c in its
    // place.
    second.onStart = [&] {
        soldier->ClearCommands();
        Queue("c");
    };
    running.finishes = true;
    journal.clear();
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a update", "a deleted", "b start", "b event 0", "c start",
                                                 "b deleted"}));
    EXPECT_EQ(soldier->GetCommandCount(), 1u);
    EXPECT_TRUE(soldier->IsCommandRunning());
}

TEST_F(CommandQueue, AnAppendedMoveWaitsAndAReplacingOneClearsTheQueue) {
    Queue("a");
    Move(*good, *soldier, {64, 70}, false);
    // The scripted command still runs and the move waits behind it, hence 2; the replacing move
    // below removes both and leaves 1.
    EXPECT_EQ(soldier->GetCommandCount(), 2u);
    Move(*good, *soldier, {64, 70}, true);
    EXPECT_EQ(soldier->GetCommandCount(), 1u);
    EXPECT_EQ(soldier->GetCurrentCommandType(), UnitCommandType::WalkTo);
    EXPECT_EQ(journal, (std::vector<std::string>{"a start", "a event 0", "a deleted"}));
}

} // namespace
} // namespace Tests
