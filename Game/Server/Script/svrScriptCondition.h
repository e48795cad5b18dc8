// The base of every script condition, and the plain node of a condition expression. A condition holds
// when its own test passes and, if it has sub-conditions, any one of them holds: parent AND (child1 OR
// child2 ...). Concrete conditions declare their parameters in their constructors and add only their
// LowLevelInit and Execute.
#pragma once

#include "Game/Common/Util/kaArray.h"
#include "Game/Server/Script/svrScriptParam.h"

#include <string>
#include <vector>

class wkIStream;

namespace Xml {
class Element;
}

class svrScriptCondition {
public:
    // A child text or expression of at most this many characters ("()") holds no condition.
    static constexpr size_t kEmptyChildText = 2;

    // Declares the "not" parameter, default "0".
    svrScriptCondition();
    virtual ~svrScriptCondition();
    svrScriptCondition(const svrScriptCondition&) = delete;
    svrScriptCondition& operator=(const svrScriptCondition&) = delete;

    // Turns the resolved values into typed fields; an event condition enables its event here.
    virtual bool LowLevelInit(const svrScriptValues& values);
    // The declared parameters from the element's attributes, then its "condition" children. False when
    // a child cannot be made.
    virtual bool Initialize(const Xml::Element& element);
    // From values, as the XML and the text form give them, and the sub-conditions of the text form as an
    // expression. A failing LowLevelInit is reported and the condition stays in use with what it set.
    virtual bool Initialize(svrScriptValues values, const std::string& childText = {});
    // The sub-conditions from a condition expression "( A || B ... )", one per alternative; false when
    // the expression is too short to hold one. A non-empty `childText` must hold as well as the
    // expression: a node for "( ( P || Q ) && R )" tests R only when P or Q holds.
    virtual bool Initialize(const std::string& expression, const std::string& childText);
    // The base: true without children, else whether any child holds.
    virtual bool Execute();
    // The condition's part of the saved game: the child count and the children's parts; a condition
    // with run-time state of its own appends it (svrScriptManagerSerialize.cpp). A stored part with more
    // children than the loaded condition has is refused: its bytes would put the stream out of step.
    virtual void Serialize(wkIStream& stream);

    bool IsNot() const { return notFlag; }
    const std::vector<svrScriptParam>& GetParams() const { return params; }
    uint32_t GetChildCount() const { return children.GetCount(); }
    // Takes the child over; false when memory ran out, and then the child is gone.
    bool AddChild(svrScriptCondition* child);

protected:
    void DeclareParam(std::string name, std::string defaultValue);

private:
    bool AnyChildHolds(uint32_t first, uint32_t end);

    std::vector<svrScriptParam> params;
    kaArray<svrScriptCondition*> children;
    bool notFlag = false;
    // The first children, that many, are alternatives that must hold before the others are asked: the
    // group of an expression that a "&&" follows.
    uint32_t groupCount = 0;
};
