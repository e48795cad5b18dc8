#include "Game/Server/Script/svrScriptOperatorValues.h"

#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptParam.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

namespace ScriptOperator {

int32_t Integer(const std::string& text) {
    return ScriptValues::LeadingInteger(text);
}

bool Flag(const std::string& text) {
    return Integer(text) != 0;
}

bool PositiveFlag(const std::string& text) {
    return Integer(text) > 0;
}

float Number(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    if (at < text.size() && text[at] == '+')
        ++at;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return error == std::errc() ? value : 0.0f;
}

int16_t TruncateToCell(float value) {
    return kaFloatToInt<int16_t>(value);
}

void PlayerRef::Read(const std::string& text) {
    g_scriptManager.StrToPlayerId(text, id, byZone);
}

svrPlayer* PlayerRef::Find() const {
    return Server().GetPlayer(id, byZone);
}

svrServer& Server() {
    return *g_scriptManager.GetServer();
}

svrPlayer* OwnerOf(const kaServerUnit& unit) {
    return unit.GetServer().FindPlayer(unit.GetOwner());
}

void SendToOwner(const kaServerUnit& unit, const kaNetPacket& packet) {
    if (svrPlayer* owner = OwnerOf(unit))
        owner->Send(packet);
}

void Order(kaServerUnit& unit, bool clearQueue, std::unique_ptr<svrUnitBaseCommand> command) {
    unit.GetServer().ScheduleEvent(
        std::make_unique<svrScheduledEvent_ChangeCommand>(IdOf(unit), clearQueue, std::move(command)));
}

int32_t IdOf(const kaServerUnit& unit) {
    return static_cast<int32_t>(unit.GetId());
}

namespace {

struct OperationWord {
    std::string_view word;
    ScriptVarOperation operation;
};

constexpr std::array kOperationWords{
    OperationWord{"add", ScriptVarOperation::Add},   OperationWord{"+=", ScriptVarOperation::Add},
    OperationWord{"sub", ScriptVarOperation::Sub},   OperationWord{"-=", ScriptVarOperation::Sub},
    OperationWord{"mul", ScriptVarOperation::Mul},   OperationWord{"*=", ScriptVarOperation::Mul},
    OperationWord{"div", ScriptVarOperation::Div},   OperationWord{"/=", ScriptVarOperation::Div},
    OperationWord{"mod", ScriptVarOperation::Mod},   OperationWord{"%=", ScriptVarOperation::Mod},
    OperationWord{"rand", ScriptVarOperation::Rand},
};

uint32_t Bits(int32_t value) {
    return static_cast<uint32_t>(value);
}

int32_t Signed(uint32_t bits) {
    return static_cast<int32_t>(bits);
}

} // namespace

ScriptVarOperation ParseVarOperation(const std::string& word) {
    const std::string lower = boost::algorithm::to_lower_copy(word);
    for (const OperationWord& entry : kOperationWords)
        if (entry.word == lower)
            return entry.operation;
    return ScriptVarOperation::Add;
}

bool NeedsNonZeroOperand(ScriptVarOperation operation) {
    return operation == ScriptVarOperation::Div || operation == ScriptVarOperation::Mod ||
           operation == ScriptVarOperation::Rand;
}

int32_t ApplyVarOperation(ScriptVarOperation operation, int32_t v, int32_t n) {
    // The one quotient that does not fit wraps, as the hardware's would.
    const bool overflowingDivision = v == INT32_MIN && n == -1;
    switch (operation) {
    case ScriptVarOperation::Add:
        return Signed(Bits(v) + Bits(n));
    case ScriptVarOperation::Sub:
        return Signed(Bits(v) - Bits(n));
    case ScriptVarOperation::Mul:
        return Signed(Bits(v) * Bits(n));
    case ScriptVarOperation::Div:
        return n == 0 ? v : (overflowingDivision ? v : v / n);
    case ScriptVarOperation::Mod:
        return n == 0 || overflowingDivision ? 0 : v % n;
    case ScriptVarOperation::Rand:
        return n == 0 ? 0 : svrRandom::Next() % n;
    }
    return v;
}

bool VarChange::Read(const std::string& nameText, const std::string& optype, const std::string& value,
                     const ScriptLog::Where& noName, const ScriptLog::Where& byZero) {
    name = nameText;
    if (name.empty())
        ScriptLog::Error(noName);
    operation = ParseVarOperation(optype);
    operand = Integer(value);
    if (operand == 0 && NeedsNonZeroOperand(operation)) {
        ScriptLog::Error(byZero);
        return false;
    }
    return true;
}

std::string VarChange::Applied(const std::string& current) const {
    return std::to_string(ApplyVarOperation(operation, Integer(current), operand));
}

} // namespace ScriptOperator
