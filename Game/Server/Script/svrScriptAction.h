// A named, ordered list of script operators. Running it runs the operators in order until one answers
// false. Actions reach themselves again through "call", "for_every_unit" or the events they raise, so
// their nesting is bounded: past kMaxNesting levels an action reports an error and does not run.
#pragma once

#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <string>

class svrScriptOperator;
struct svrScriptCallText;

namespace Xml {
class Element;
}

class svrScriptAction {
public:
    // Actions running inside one another at once. Each level may hold a few packets on the stack (16 KB
    // each); the server thread's 8 MB stack holds this many with room to spare.
    static constexpr uint32_t kMaxNesting = 64;

    svrScriptAction() = default;
    virtual ~svrScriptAction();
    svrScriptAction(const svrScriptAction&) = delete;
    svrScriptAction& operator=(const svrScriptAction&) = delete;

    // The "name" attribute and one operator per "op" child. False when the name is missing or an
    // operator cannot be made.
    virtual bool Initialize(const Xml::Element& element);
    // The text form: the first argument as the name, one operator per call of the body and a "call" of
    // a disabled trigger per nested block. Statements that cannot be built are reported and left out.
    virtual bool Initialize(const svrScriptCallText& call);
    // False when an operator stopped the action, or when it would nest too deep.
    virtual bool Execute();

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // Takes the operator over; false when memory ran out, and then it is gone.
    bool AddOperator(svrScriptOperator* op);
    uint32_t GetOperatorCount() const { return operators.GetCount(); }

private:
    bool RunOperators();

    std::string name;
    kaArray<svrScriptOperator*> operators;
};
