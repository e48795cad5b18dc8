// What the operators share: the conversions of their parameter texts, the player that a parameter names,
// the reach from a unit to its owner, and the way an order reaches a unit. Every operator runs inside a
// dispatch of the script manager, on the server thread.
#pragma once

#include "Game/Server/Script/svrScriptLog.h"

#include <cstdint>
#include <memory>
#include <string>

class kaNetPacket;
class kaServerUnit;
class svrPlayer;
class svrServer;
class svrUnitBaseCommand;

namespace ScriptOperator {

// The leading decimal integer of a text (blanks and a sign first), 0 when it does not begin with one.
int32_t Integer(const std::string& text);
// Integer != 0, and integer > 0.
bool Flag(const std::string& text);
bool PositiveFlag(const std::string& text);
// The leading decimal number of a text, 0 when it does not begin with one; whatever the locale.
float Number(const std::string& text);
// A float truncated toward zero into 16 bits, through the one defined float-to-integer conversion.
int16_t TruncateToCell(float value);

// A player parameter: an id, or with a leading "Z" a start position.
struct PlayerRef {
    uint8_t id = 0;
    bool byZone = false;

    void Read(const std::string& text);
    // Looked up anew at each call; null when no player answers.
    svrPlayer* Find() const;
};

// The server of the running script.
svrServer& Server();
// The player whose id the unit carries as its owner, or null.
svrPlayer* OwnerOf(const kaServerUnit& unit);
// Sends to the owner's player; a unit whose owner is no player sends nowhere.
void SendToOwner(const kaServerUnit& unit, const kaNetPacket& packet);
// The order takes effect in the server's next pass over its scheduled events, after clearing the unit's
// queue when `clearQueue` is set.
void Order(kaServerUnit& unit, bool clearQueue, std::unique_ptr<svrUnitBaseCommand> command);
int32_t IdOf(const kaServerUnit& unit);

// The "optype" words of the variable operators, compared without regard to case.
enum class ScriptVarOperation : int32_t { Add = 0, Sub = 1, Mul = 2, Div = 3, Mod = 4, Rand = 5 };

// A word that is none of the table's adds.
ScriptVarOperation ParseVarOperation(const std::string& word);
// Division, remainder and the draw need an operand other than 0.
bool NeedsNonZeroOperand(ScriptVarOperation operation);
// 32-bit signed arithmetic that wraps on overflow; "rand" draws from the server's generator and drops v.
int32_t ApplyVarOperation(ScriptVarOperation operation, int32_t v, int32_t n);

// What "change_var" and "unit_change_var" do to a variable.
struct VarChange {
    std::string name;
    ScriptVarOperation operation = ScriptVarOperation::Add;
    int32_t operand = 0;

    // From the name, optype and value texts. An empty name is reported as `noName` and kept; division,
    // remainder or a draw by 0 is reported as `byZero` and answers false.
    bool Read(const std::string& nameText, const std::string& optype, const std::string& value,
              const ScriptLog::Where& noName, const ScriptLog::Where& byZero);
    // The variable's text after the change: its leading integer, changed, in decimal.
    std::string Applied(const std::string& current) const;
};

} // namespace ScriptOperator
