/*
 * Gives the operator tests their way from script source to result. The Load methods write a script
 * file and have the global script manager read it, Run sets the local and target units and
 * executes an action, and the rest reads the log and packets. FrameBytes builds the expected
 * packets by hand, low byte first, independently of the server's own packet code.
 */
#include "Tests/Game/Server/Script/OperatorTest.h"

#include "Game/Server/Script/svrScriptAction.h"

#include <cstring>

namespace Tests {

OperatorTest::OperatorTest() : UnitsTest(MoreTemplates{}) {}

void OperatorTest::LoadScript(const std::string& elements) {
    LoadXml("<script>" + elements + "</script>");
}

// A failed ASSERT leaves only this function, not the test that called it.
void OperatorTest::LoadXml(const std::string& document) {
    data->Write("Scripts/global.xml", document);
    ASSERT_TRUE(g_scriptManager.Initialize(server));
}

// The manager is first initialized from an empty XML script, so the actions come from the text
// file alone.
void OperatorTest::LoadText(const std::string& text) {
    data->Write("Scripts/mission.crs", text);
    LoadXml("<script/>");
    ASSERT_TRUE(g_scriptManager.LoadScriptText("Scripts\\mission.crs"));
}

void OperatorTest::LoadOps(const std::string& ops) {
    LoadScript("<action name=\"" + std::string(kAction) + "\">" + ops + "</action>");
    // Catches a script that loaded but did not yield the action, and shows its source.
    ASSERT_NE(g_scriptManager.FindAction(kAction), nullptr) << ops;
}

bool OperatorTest::Run(const std::string& action, const kaServerUnit* local, const kaServerUnit* target) {
    svrScriptAction* found = g_scriptManager.FindAction(action);
    // An ASSERT cannot be used in a function that returns a value, hence the check and the early
    // return.
    EXPECT_NE(found, nullptr) << action;
    if (!found)
        return false;
    // Both ids are set on each run, with -1 for no unit, so none is left over from the run before.
    g_scriptManager.SetLocalUnitId(local ? static_cast<int32_t>(local->GetId()) : -1);
    g_scriptManager.SetTargetUnitId(target ? static_cast<int32_t>(target->GetId()) : -1);
    return found->Execute();
}

size_t OperatorTest::Reports(std::string_view className, int line) const {
    // The text ends before the function's name, so reports match on class and position only.
    const std::string header =
        "[SCRIPT]['Game\\Server\\" + std::string(className) + "', line " + std::to_string(line) + ", func '";
    return log.Matching(Log::Error, {header}).size();
}

size_t OperatorTest::Logged(std::string_view text) const {
    return log.Matching(Log::Debug, {std::string(text)}).size();
}

std::vector<std::vector<uint8_t>> OperatorTest::Frames(const ListeningPlayer& player, PacketType type) {
    std::vector<std::vector<uint8_t>> frames;
    for (const kaNetPacket& packet : player.Of(type))
        frames.push_back(Bytes(packet));
    return frames;
}

FrameBytes& FrameBytes::U8(uint8_t value) {
    bytes.push_back(value);
    return *this;
}

FrameBytes& FrameBytes::U16(uint16_t value) {
    return U8(static_cast<uint8_t>(value & 0xFF)).U8(static_cast<uint8_t>(value >> 8));
}

FrameBytes& FrameBytes::U32(uint32_t value) {
    return U16(static_cast<uint16_t>(value & 0xFFFF)).U16(static_cast<uint16_t>(value >> 16));
}

// Sends the float's bit pattern unchanged: 1.0f becomes 00 00 80 3F.
FrameBytes& FrameBytes::F32(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(bits);
}

// A 16-bit length goes first and no terminator follows: "Glow" is 04 00 and four letters.
FrameBytes& FrameBytes::Text(std::string_view text) {
    U16(static_cast<uint16_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

// The length includes the 4-byte header: a single U32 gives 8. The fields are copied, so the
// builder stays unchanged.
std::vector<uint8_t> FrameBytes::Frame(PacketType type) const {
    FrameBytes frame;
    frame.U16(static_cast<uint16_t>(bytes.size() + 4)).U16(static_cast<uint16_t>(type));
    frame.bytes.insert(frame.bytes.end(), bytes.begin(), bytes.end());
    return frame.bytes;
}

} // namespace Tests
