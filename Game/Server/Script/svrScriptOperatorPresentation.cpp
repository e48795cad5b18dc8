/*
 * Turns the parameter texts of a script action into packets for the clients. Where an operator has
 * parameters, its constructor declares them in the order in which LowLevelInit indexes its values,
 * so the two must change together. Execute works from the stored fields and looks up units,
 * players and the map at each run, since the script manager's local and target units can differ
 * from one run to the next. A packet is built once and then goes to every client, to one player or
 * to a unit's owner. Returning false from Execute stops the action, so a missing unit or player is
 * an ending in some operators and passed over in others.
 */
#include "Game/Server/Script/svrScriptOperatorPresentation.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperatorPackets.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Platform/Beep.h"

#include <array>
#include <cctype>
#include <charconv>

using namespace ScriptOperator;

namespace {

// The places that the log entries name, as fixed text and numbers. Being constants, they do not
// follow edits made to the code below.
constexpr ScriptLog::Where kHintNoId{"Game\\Server\\svrScriptOperatorHint", 60,
                                     "svrScriptOperatorHint::Execute"};
constexpr ScriptLog::Where kHintNoUnit{"Game\\Server\\svrScriptOperatorHint", 78,
                                       "svrScriptOperatorHint::Execute"};
constexpr ScriptLog::Where kHelpNoUnit{"Game\\Server\\svrScriptOperatorHelp", 35,
                                       "svrScriptOperatorHelp::Execute"};
constexpr ScriptLog::Where kHighlightNoUnit{"Game\\Server\\svrScriptOperatorHighlight", 72,
                                            "svrScriptOperatorHighlight::Execute"};
constexpr ScriptLog::Where kCameraNotANumber{"Game\\Server\\svrScriptOperatorSetCameraPosition", 36,
                                             "svrScriptOperatorSetCameraPosition::LowLevelInit"};
constexpr ScriptLog::Where kRpgNoUnit{"Game\\Server\\svrScriptOperatorCameraRPGMode", 34,
                                      "svrScriptOperatorCameraRPGMode::Execute"};
constexpr ScriptLog::Where kRallyNoUnit{"Game\\Server\\svrScriptOperatorSetRallyPoint", 27,
                                        "svrScriptOperatorSetRallyPoint::Execute"};

// The audiences of "hint".
constexpr int32_t kEveryClient = 1;
constexpr int32_t kOnePlayer = 2;
// The unit choices of "ping_map", "rpg_camera" and "select_unit".
constexpr int32_t kNoUnit = 0;
constexpr int32_t kLocalUnit = 1;
constexpr int32_t kTargetUnit = 2;
// The keep flag of PackPlaySound: a script's sound replaces what its channel plays.
constexpr uint32_t kReplaceChannelSound = 0;

// Null has two causes that callers cannot tell apart: the choice is neither 1 nor 2, or the chosen
// role has no unit at present. "ping_map" then falls back on the point it holds, and "rpg_camera"
// logs an error in both cases.
kaServerUnit* ChosenUnit(int32_t choice) {
    if (choice == kLocalUnit)
        return g_scriptManager.GetLocalUnit();
    if (choice == kTargetUnit)
        return g_scriptManager.GetTargetUnit();
    return nullptr;
}

// Where a number starts after its optional "+"; from_chars takes the "-" itself. A "+" before a "-"
// is no sign of a number.
size_t AfterPlus(const std::string& text, size_t at) {
    // "+5" read from 0 gives 1, so from_chars sees "5". "+-5" gives 0, and from_chars then fails
    // on the "+" instead of reading -5. A lone "+" gives 1, which leaves no digits to read.
    if (at < text.size() && text[at] == '+' && (at + 1 == text.size() || text[at + 1] != '-'))
        return at + 1;
    return at;
}

// Reads blanks, then an optional sign and digits that fit in 32 signed bits.
class CellText {
public:
    explicit CellText(const std::string& text) : text(text) {}

    void SkipBlanks() {
        // The cast is needed because std::isspace is undefined for negative values, which a plain
        // char can hold for bytes above 127.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    }
    // Moves past the number only on success. On failure both the position and the value stay as
    // they were, so the caller can give up without undoing anything.
    bool Integer(int32_t& value) {
        const size_t start = AfterPlus(text, at);
        const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
        // Covers a text without digits and a number that does not fit: "3000000000" is out of
        // range for 32 signed bits and is refused, not wrapped.
        if (error != std::errc())
            return false;
        at = static_cast<size_t>(end - text.data());
        return true;
    }
    bool Char(char c) {
        if (at >= text.size() || text[at] != c)
            return false;
        ++at;
        return true;
    }
    // Tells a complete cell from one with text left over, such as "3; 4 x".
    bool AtEnd() const { return at == text.size(); }

private:
    // A reference, not a copy: the string must outlive the reader. ParseEventCell keeps to this by
    // reading its own parameter with a local reader.
    const std::string& text;
    size_t at = 0;
};

// "x; y" with blanks anywhere between the parts; none for any other text.
NetPoint ParseEventCell(const std::string& text) {
    // For " 12 ; -3 " the reader skips a blank, takes 12, skips to the ";", takes it, then reads
    // -3, skips the last blank and is at the end, giving the cell (12, -3). "12;" fails at the
    // second number and "12 -3" at the separator.
    CellText reader(text);
    int32_t x = 0, y = 0;
    reader.SkipBlanks();
    if (!reader.Integer(x))
        return NetPoint::None();
    reader.SkipBlanks();
    if (!reader.Char(';'))
        return NetPoint::None();
    reader.SkipBlanks();
    if (!reader.Integer(y))
        return NetPoint::None();
    reader.SkipBlanks();
    if (!reader.AtEnd())
        return NetPoint::None();
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// The whole text as one number, with nothing before or after it.
bool ParseWholeNumber(const std::string& text, float& value) {
    // Blanks are not skipped here, unlike in ParseEventCell: " 1.5" fails at its first character
    // and "1.5 " fails because reading stops before the end. The decimal sign is a point whatever
    // the locale, as from_chars ignores it.
    const size_t start = AfterPlus(text, 0);
    const char* end = text.data() + text.size();
    // Parsed into a local first, so that a text such as "12abc", which reads as 12 and then stops
    // too early, leaves the caller's value alone.
    float parsed = 0;
    const auto [stop, error] = std::from_chars(text.data() + start, end, parsed);
    // The size test catches an empty text and a lone "+", where no character is left for the
    // number.
    if (text.size() == start || error != std::errc() || stop != end)
        return false;
    value = parsed;
    return true;
}

} // namespace

svrScriptOperatorHint::svrScriptOperatorHint() {
    DeclareParam("msgid", "0");
    DeclareParam("toall", "1");
    DeclareParam("msgbox", "1");
    // This default is itself a well-formed cell, so it goes through ParseEventCell as (-1, -1) and
    // does not take the path for unreadable text.
    DeclareParam("coords", "-1; -1");
    DeclareParam("player_id", "1");
}

bool svrScriptOperatorHint::LowLevelInit(const svrScriptValues& values) {
    messageId = static_cast<uint32_t>(Integer(values[0]));
    audience = Integer(values[1]);
    messageBox = Flag(values[2]);
    eventCell = ParseEventCell(values[3]);
    player.Read(values[4]);
    return true;
}

// A message id of 0 and a missing local unit are logged, yet the result is true each time, so the
// rest of the action still runs.
bool svrScriptOperatorHint::Execute() {
    if (messageId == 0) {
        ScriptLog::Error(kHintNoId);
        return true;
    }
    kaNetPacket packet;
    // Built before the audience is chosen, as the content is the same for all three.
    BuildPackMessage(packet, messageId, messageBox, eventCell);
    if (audience == kEveryClient) {
        Server().SendToAll(packet);
    } else if (audience == kOnePlayer) {
        // A player who cannot be found is passed over without a log entry, unlike the missing
        // local unit below.
        if (svrPlayer* target = player.Find())
            target->Send(packet);
    } else if (const kaServerUnit* local = g_scriptManager.GetLocalUnit()) {
        SendToOwner(*local, packet);
    } else {
        ScriptLog::Error(kHintNoUnit);
    }
    return true;
}

svrScriptOperatorHelp::svrScriptOperatorHelp() {
    DeclareParam("helpid", "0");
    DeclareParam("toall", "1");
}

bool svrScriptOperatorHelp::LowLevelInit(const svrScriptValues& values) {
    helpId = static_cast<uint32_t>(Integer(values[0]));
    toAll = Flag(values[1]);
    return true;
}

// The local unit matters only when the page is not for everyone, so with "toall" set the operator
// works for a trigger that has no local unit. No id is refused here: 0 is sent like any other.
bool svrScriptOperatorHelp::Execute() {
    kaNetPacket packet;
    BuildPackShowHelp(packet, helpId);
    if (toAll)
        Server().SendToAll(packet);
    else if (const kaServerUnit* local = g_scriptManager.GetLocalUnit())
        SendToOwner(*local, packet);
    else
        ScriptLog::Error(kHelpNoUnit);
    return true;
}

svrScriptOperatorHighlight::svrScriptOperatorHighlight() {
    DeclareParam("effect", "");
    DeclareParam("at_point", "0");
    DeclareParam("x", "0");
    DeclareParam("y", "0");
    DeclareParam("z", "0");
    DeclareParam("open_fow", "0");
    DeclareParam("toall", "1");
}

bool svrScriptOperatorHighlight::LowLevelInit(const svrScriptValues& values) {
    effectName = values[0];
    atPoint = Flag(values[1]);
    x = Number(values[2]);
    y = Number(values[3]);
    z = Number(values[4]);
    openFog = Flag(values[5]);
    toAll = Flag(values[6]);
    return true;
}

// The local unit can play two parts: the place of the effect and the way to the one player who
// sees it. Only an effect at a point for every client needs neither.
bool svrScriptOperatorHighlight::Execute() {
    const kaServerUnit* local = g_scriptManager.GetLocalUnit();
    // This test is what makes the two uses of *local below valid. It also comes before the test of
    // the effect name, so a missing unit stops the action even when there is no effect to show.
    if (!(atPoint && toAll) && !local) {
        ScriptLog::Error(kHighlightNoUnit);
        return false;
    }
    // Without an effect name there is nothing to send, but the action goes on.
    if (effectName.empty())
        return true;
    kaNetPacket packet;
    if (atPoint)
        BuildPackHighlightPoint(packet, x, y, z, effectName);
    else
        BuildPackHighlightUnit(packet, IdOf(*local), effectName);
    if (toAll)
        Server().SendToAll(packet);
    else
        SendToOwner(*local, packet);
    return true;
}

svrScriptOperatorPingMap::svrScriptOperatorPingMap() {
    DeclareParam("unit", "");
    DeclareParam("x", "0");
    DeclareParam("y", "0");
    DeclareParam("pingid", "1");
    DeclareParam("player_id", "1");
}

bool svrScriptOperatorPingMap::LowLevelInit(const svrScriptValues& values) {
    unitChoice = Integer(values[0]);
    const int32_t cellX = Integer(values[1]);
    const int32_t cellY = Integer(values[2]);
    pingId = static_cast<uint32_t>(Integer(values[3]));
    player.Read(values[4]);
    // Both coordinates must be at least 1, or neither is taken. For x 5 and y 0 the point keeps
    // its earlier value, at first (0, 0), which Execute drops unless a unit supplies a cell.
    if (cellX >= 1 && cellY >= 1)
        point = {static_cast<int16_t>(cellX), static_cast<int16_t>(cellY)};
    return true;
}

bool svrScriptOperatorPingMap::Execute() {
    // A unit's cell takes the place of the script's. When no unit is found, the point already held
    // is used, which may be the unit's cell from an earlier run.
    if (const kaServerUnit* unit = ChosenUnit(unitChoice)) {
        const UnitCell cell = unit->GetCell();
        point = {cell.x, cell.y};
    }
    svrServer& server = Server();
    const wkIMap* map = server.GetMap();
    const wkMapSize size = map ? map->GetSize() : wkMapSize{};
    // Cells of row or column 0 are left out as well as those beyond the edge: on a map 64 wide, x
    // may be 1 to 63. The sign is tested first, so the casts to unsigned only see positive
    // numbers.
    if (point.x <= 0 || point.y <= 0 || static_cast<uint32_t>(point.x) >= size.width ||
        static_cast<uint32_t>(point.y) >= size.height)
        return true;
    kaNetPacket packet;
    BuildPackPingMap(packet, point, pingId);
    // A player reference of id 0 that is not by zone means everyone. Any other reference means one
    // player, and if that player is not found, nobody gets the ping.
    if (player.id != 0 || player.byZone) {
        if (svrPlayer* target = player.Find())
            target->Send(packet);
    } else {
        server.SendToAll(packet);
    }
    return true;
}

svrScriptOperatorPlaySound::svrScriptOperatorPlaySound() {
    DeclareParam("sound", "");
    DeclareParam("slotid", "-1");
    DeclareParam("skip_unit", "0");
    DeclareParam("x", "0");
    DeclareParam("y", "0");
    DeclareParam("z", "0");
}

bool svrScriptOperatorPlaySound::LowLevelInit(const svrScriptValues& values) {
    soundName = values[0];
    // With the declared defaults, "slotid" -1 leaves the local unit out and "skip_unit" 0 sends
    // channel 0. Swapping these two reads to match the names would change what existing scripts
    // play.
    noUnit = Flag(values[1]);
    slot = Integer(values[2]);
    x = Number(values[3]);
    y = Number(values[4]);
    z = Number(values[5]);
    return true;
}

bool svrScriptOperatorPlaySound::Execute() {
    // The packet carries -1 when no unit goes with the sound, either because the script left it
    // out or because there is no local unit. Neither case is an error, and the sound is sent with
    // its coordinates all the same.
    int32_t unitId = -1;
    if (const kaServerUnit* local = g_scriptManager.GetLocalUnit(); local && !noUnit)
        unitId = IdOf(*local);
    kaNetPacket packet;
    Server().SendToAll(BuildPackPlaySound(packet, kReplaceChannelSound, x, y, z, soundName, unitId,
                                          static_cast<uint32_t>(slot)));
    return true;
}

svrScriptOperatorSetCameraPosition::svrScriptOperatorSetCameraPosition() {
    DeclareParam("player_id", "");
    // The order of these names is tied to the array of fields in LowLevelInit.
    for (const char* name : {"x", "y", "z", "pitch", "yaw"})
        DeclareParam(name, "");
    DeclareParam("time", "0");
}

bool svrScriptOperatorSetCameraPosition::LowLevelInit(const svrScriptValues& values) {
    player.Read(values[0]);
    // Element i is filled from values[i + 1], because values[0] is the player: i = 3 reads the
    // pitch from values[4]. A new parameter needs its place both here and in the constructor.
    const std::array<float*, 6> fields{&x, &y, &z, &pitch, &yaw, &time};
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!ParseWholeNumber(values[i + 1], *fields[i])) {
            // Logged once at most, as the loop ends here. The operator is still accepted, so
            // Execute sends the camera with what was read up to this value.
            ScriptLog::Error(kCameraNotANumber);
            break;
        }
    }
    return true;
}

// Finds the player at each run. Without one there is nobody whose camera could move, and the
// action stops.
bool svrScriptOperatorSetCameraPosition::Execute() {
    svrPlayer* target = player.Find();
    if (!target)
        return false;
    kaNetPacket packet;
    target->Send(BuildPackCameraPosition(packet, x, y, z, pitch, yaw));
    return true;
}

svrScriptOperatorCameraRPGMode::svrScriptOperatorCameraRPGMode() {
    DeclareParam("unit", "1");
    DeclareParam("enable", "0");
}

bool svrScriptOperatorCameraRPGMode::LowLevelInit(const svrScriptValues& values) {
    unitChoice = Integer(values[0]);
    enable = Flag(values[1]);
    return true;
}

// A choice of 0 ends in the same log entry as a missing unit, since ChosenUnit gives null for
// both.
bool svrScriptOperatorCameraRPGMode::Execute() {
    const kaServerUnit* unit = ChosenUnit(unitChoice);
    if (!unit) {
        ScriptLog::Error(kRpgNoUnit);
        return true;
    }
    kaNetPacket packet;
    // The unit is needed even to switch the mode off, because its owner is the one who is told.
    SendToOwner(*unit, BuildPackCameraRpgMode(packet, IdOf(*unit), enable));
    return true;
}

svrScriptOperatorSetRallyPoint::svrScriptOperatorSetRallyPoint() {
    DeclareParam("x", "0");
    DeclareParam("z", "0");
}

bool svrScriptOperatorSetRallyPoint::LowLevelInit(const svrScriptValues& values) {
    // The script's "z" becomes the cell's y: scripts name the ground axes x and z, cells name them
    // x and y.
    rallyCell = {static_cast<int16_t>(Integer(values[0])), static_cast<int16_t>(Integer(values[1]))};
    return true;
}

bool svrScriptOperatorSetRallyPoint::Execute() {
    kaServerUnit* local = g_scriptManager.GetLocalUnit();
    if (!local) {
        ScriptLog::Error(kRallyNoUnit);
        return false;
    }
    kaNetPacket packet;
    // The owner's client and the server's unit get the same cell, one through the packet and one
    // through SetRallyCell, so the two calls belong together.
    SendToOwner(*local, BuildPackRallyPoint(packet, IdOf(*local), rallyCell));
    local->SetRallyCell({rallyCell.x, rallyCell.y});
    return true;
}

svrScriptOperatorSelectUnit::svrScriptOperatorSelectUnit() {
    DeclareParam("which", "1");
    DeclareParam("add", "1");
}

bool svrScriptOperatorSelectUnit::LowLevelInit(const svrScriptValues& values) {
    which = Integer(values[0]);
    add = PositiveFlag(values[1]);
    return true;
}

bool svrScriptOperatorSelectUnit::Execute() {
    // Stays -1 when the script asks for no unit, and the packet still goes out with it. A wanted
    // unit that is missing stops the action instead.
    int32_t unitId = -1;
    if (which != kNoUnit) {
        // Folds every value but 2 into the local unit before the lookup. Passed straight on, a
        // "which" of 7 would give null.
        const kaServerUnit* unit = ChosenUnit(which == kTargetUnit ? kTargetUnit : kLocalUnit);
        if (!unit)
            return false;
        unitId = IdOf(*unit);
    }
    kaNetPacket packet;
    Server().SendToAll(BuildPackSelectUnit(packet, unitId, add));
    return true;
}

svrScriptOperatorRequestClientEvents::svrScriptOperatorRequestClientEvents() {
    DeclareParam("enable", "1");
}

bool svrScriptOperatorRequestClientEvents::LowLevelInit(const svrScriptValues& values) {
    enable = Flag(values[0]);
    return true;
}

bool svrScriptOperatorRequestClientEvents::Execute() {
    // Sends no packet itself: the server is told 1 or 0 and does the rest.
    Server().RequestClientEvents(enable ? 1 : 0);
    return true;
}

// Has no parameters, so it declares none and has no LowLevelInit of its own. It needs no unit,
// player or map.
bool svrScriptOperatorBeep::Execute() {
    Platform::Beep();
    return true;
}
