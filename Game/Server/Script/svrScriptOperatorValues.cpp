/*
 * Turns parameter texts into numbers, flags, players and variable changes, and reaches from a unit
 * to its owner or its command queue. Integer and Number read the number a text begins with and
 * fall back to 0, so malformed input raises no error there. A variable change takes two steps:
 * VarChange::Read parses and checks the operation and its operand, then Applied runs them on the
 * variable's present text and gives back decimal text. Players named by a parameter are looked up
 * through the script manager's server, while owners and orders go through the unit's own server.
 */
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

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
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

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The digit sets are spelled out, so neither the locale nor a negative char value affects the
// answer.
bool IsDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Whether a number is at least 1, from its digits and its exponent: this tells an overflow from an
// underflow when the value does not fit a double. Decimal digits count powers of ten, hexadecimal
// ones four powers of two, as their exponents do.
bool IsAtLeastOne(std::string_view number, bool hex) {
    // After the scan, power is the number of digits that the written-out value has before its
    // point. For "0.001e5" the integer part adds nothing, the two zeros after the point give -2
    // and the exponent lifts that to 3, so the value (100) is at least 1.
    const int64_t perDigit = hex ? 4 : 1;
    int64_t power = 0;
    bool significant = false;
    size_t at = 0;
    for (; at < number.size() && IsDigit(number[at], hex); ++at)
        if ((significant = significant || number[at] != '0'))
            power += perDigit;
    // Only the zeros in front of the first significant digit lower the power; once a digit other
    // than 0 has been seen, the fraction no longer matters.
    if (at < number.size() && number[at] == '.')
        for (++at; at < number.size() && IsDigit(number[at], hex); ++at)
            if (!(significant = significant || number[at] != '0'))
                power -= perDigit;
    // Setting bit 0x20 folds the exponent letter to lower case.
    if (at < number.size() && (number[at] | 0x20) == (hex ? 'p' : 'e')) {
        const std::string_view exponent = number.substr(at + 1);
        const size_t digits = !exponent.empty() && (exponent[0] == '+' || exponent[0] == '-') ? 1 : 0;
        int32_t value = 0;
        // The digit test comes first because ParseLeadingInteger would skip blanks and read "1e 5"
        // as having an exponent. A huge exponent saturates at 32 bits, so adding it to the 64-bit
        // power cannot overflow.
        if (exponent.size() > digits && IsDigit(exponent[digits], false) &&
            ScriptValues::ParseLeadingInteger(std::string(exponent), value))
            power += value;
    }
    return power > 0;
}

} // namespace

// As the C library's atof reads in the "C" locale: blanks, a sign, then the longest decimal or
// hexadecimal number, infinity or NaN; too large gives infinity and too small 0.
float Number(const std::string& text) {
    std::string_view rest(text);
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no "+"; it is put back on the final
    // value, so "-0x10" gives -16.
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // from_chars takes a "-" itself, which after the sign is no number.
    if (rest.empty() || rest.front() == '-')
        return 0.0f;
    // A digit must follow the "0x"; otherwise, as in "0xg", the text is read as the decimal number
    // 0. The prefix is removed below because from_chars does not expect it in hexadecimal format.
    const bool hex =
        rest.size() > 2 && rest[0] == '0' && (rest[1] | 0x20) == 'x' &&
        (IsDigit(rest[2], true) || (rest[2] == '.' && rest.size() > 3 && IsDigit(rest[3], true)));
    if (hex)
        rest.remove_prefix(2);
    double value = 0.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value,
                                              hex ? std::chars_format::hex : std::chars_format::general);
    // from_chars reports too large and too small with the same error and leaves value untouched,
    // so the text itself must decide: "1e400" becomes infinity and "1e-400" becomes 0.
    if (error == std::errc::result_out_of_range)
        value = IsAtLeastOne(rest, hex) ? HUGE_VAL : 0.0;
    else if (error != std::errc())
        value = 0.0;
    // A double beyond the float range becomes an infinity, as IEEE arithmetic converts it.
    static_assert(std::numeric_limits<float>::is_iec559);
    return static_cast<float>(negative ? -value : value);
}

// A plain cast of a float that int16_t cannot hold, such as 40000, is undefined in C++, hence the
// helper.
int16_t TruncateToCell(float value) {
    return kaFloatToInt<int16_t>(value);
}

void PlayerRef::Read(const std::string& text) {
    g_scriptManager.StrToPlayerId(text, id, byZone);
}

svrPlayer* PlayerRef::Find() const {
    return Server().GetPlayer(id, byZone);
}

// The script manager must have a server whenever this is called, since its pointer is dereferenced
// untested.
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

// The event carries the unit's id rather than the unit, and takes over ownership of the command.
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

// Entries must stay in lower case, because ParseVarOperation lowers the script's word before it
// compares.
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

// Add, Sub and Mul go through unsigned arithmetic, where wrapping is defined, while signed
// overflow is not: 2147483647 plus 1 gives -2147483648. An operand of 0 has an answer for every
// operation, so the function may be called without Read's check: division leaves v, remainder and
// draw give 0. A remainder takes the sign of v, so -7 mod 3 is -1.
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

// The fields are already overwritten when this answers false, so a refused change must not be
// applied.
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

// With Add and an operand of 5, "12abc" becomes "17" and a text without a leading number becomes
// "5".
std::string VarChange::Applied(const std::string& current) const {
    return std::to_string(ApplyVarOperation(operation, Integer(current), operand));
}

} // namespace ScriptOperator
