// The operators as a mission author writes them: the test writes a global script, the script manager
// reads it with its own loader into a real server on the test map (two recording players, good 1 and
// evil 2), and the test runs one of its actions with the units it names as the event's local and target
// units. What the operators do is then seen in the game, on the wire, or in the srv log.
#pragma once

#include "Game/Server/Script/svrScriptManager.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tests {

class OperatorTest : public UnitsTest {
protected:
    // The action that LoadOps makes.
    static constexpr const char* kAction = "Run";

    OperatorTest();

    // `elements` inside the root of the global script, read as the server reads it for a new map.
    void LoadScript(const std::string& elements);
    // A whole global script.
    void LoadXml(const std::string& document);
    // The text form, read as a map's ".crs" script after an empty global script.
    void LoadText(const std::string& text);
    // One action named kAction of these "op" elements.
    void LoadOps(const std::string& ops);
    // Runs the action with these units as the event's; its answer. False too when it did not load.
    bool Run(const std::string& action, const kaServerUnit* local, const kaServerUnit* target = nullptr);
    bool Run(const kaServerUnit* local = nullptr, const kaServerUnit* target = nullptr) {
        return Run(kAction, local, target);
    }

    // How many srv errors carry the report header of that operator class and line.
    size_t Reports(std::string_view className, int line) const;
    // The srv records that contain the text, at any level.
    size_t Logged(std::string_view text) const;
    // The frames of that type that the player received since the last Forget, as bytes.
    static std::vector<std::vector<uint8_t>> Frames(const ListeningPlayer& player, PacketType type);
};

// Little-endian bytes of frames written by hand.
struct FrameBytes {
    std::vector<uint8_t> bytes;

    FrameBytes& U8(uint8_t value);
    FrameBytes& U16(uint16_t value);
    FrameBytes& U32(uint32_t value);
    FrameBytes& I16(int16_t value) { return U16(static_cast<uint16_t>(value)); }
    FrameBytes& F32(float value);
    FrameBytes& Text(std::string_view text);
    // Prefixes the total length and the type.
    std::vector<uint8_t> Frame(PacketType type) const;
};

} // namespace Tests
