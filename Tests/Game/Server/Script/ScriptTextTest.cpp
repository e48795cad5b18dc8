// The parsers of the text form, on their own.
#include "Game/Server/Script/svrScriptText.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

using Strings = std::vector<std::string>;

// Parsing stops at the first text that is no complete statement and leaves `rest` there; an empty
// `rest` means that the whole file was read. The define of "Broken" lacks its semicolon, so it and
// the valid trigger after it stay unread and five statements remain. Both `on` and `if` count as
// triggers.
TEST(ScriptText, AFileSplitsIntoItsStatementsUpToTheFirstThatIsNone) {
    const std::string file = R"(/* A mission. */
        define ( "Hero" , " Soldier " ) ;
        action<"Greet">{ hint("1"); }
        /* one */ /* two */ on<"1", "Start">(every("5")){ call("Greet"); }
        if(killed()){}
        action<"Late">{ beep(); } define("Broken", "x")
        on(killed()){ beep(); }
    )";
    std::string_view rest;
    const std::vector<ScriptText::Statement> statements = ScriptText::ParseFile(file, rest);
    ASSERT_EQ(statements.size(), 5u);
    EXPECT_EQ(statements[0].kind, ScriptText::StatementKind::Define);
    EXPECT_EQ(statements[0].name, "Hero");
    EXPECT_EQ(statements[0].value, "Soldier");
    EXPECT_EQ(statements[1].kind, ScriptText::StatementKind::Action);
    EXPECT_EQ(statements[2].kind, ScriptText::StatementKind::Trigger);
    EXPECT_EQ(statements[3].kind, ScriptText::StatementKind::Trigger);
    EXPECT_EQ(statements[4].kind, ScriptText::StatementKind::Action);
    EXPECT_EQ(rest, "define(\"Broken\", \"x\")\n        on(killed()){ beep(); }");

    ScriptText::ParseFile("action{}\n /* the end */ \n", rest);
    EXPECT_TRUE(rest.empty()) << "trailing comments are no error";
    EXPECT_TRUE(ScriptText::ParseFile("", rest).empty());
    EXPECT_TRUE(rest.empty());
}

// The whole text has to be one statement, so a trailing "x" or an unclosed block is refused.
// Bodies and expressions keep their outer brackets for the next parser.
TEST(ScriptText, TheStatementForms) {
    svrScriptCallText action;
    EXPECT_TRUE(ScriptText::ParseAction(R"(action < "A" , "B" > { x(); })", action));
    EXPECT_EQ(action.arguments, (Strings{"A", "B"}));
    EXPECT_EQ(action.body, "{ x(); }");
    // The keyword may be missing altogether. The same object is used again, so the parser has to
    // clear the arguments "A" and "B" of the call before.
    EXPECT_TRUE(ScriptText::ParseAction("{ {nested} }", action));
    EXPECT_TRUE(action.arguments.empty());
    EXPECT_FALSE(ScriptText::ParseAction("action<>{}", action)) << "an action names itself or takes none";
    EXPECT_FALSE(ScriptText::ParseAction("action{} x", action));

    svrScriptTriggerText trigger;
    EXPECT_TRUE(ScriptText::ParseTrigger(R"(/*c*/ if <"2"> ( a("1") && (b()) ) /*c*/ { c(); } )", trigger));
    EXPECT_EQ(trigger.parameters, (Strings{"2"}));
    EXPECT_EQ(trigger.expression, R"(( a("1") && (b()) ))");
    EXPECT_EQ(trigger.body, "{ c(); }");
    // Empty angle brackets are allowed for a trigger, although an action refuses them.
    EXPECT_TRUE(ScriptText::ParseTrigger("on<>(){}", trigger));
    EXPECT_FALSE(ScriptText::ParseTrigger("on(a()){ b();", trigger));
    EXPECT_FALSE(ScriptText::ParseTrigger("one(a()){}", trigger));
}

// Nested blocks come back as whole text, to be parsed in their own turn. A comment before the
// first call is dropped, while one after a call stays attached to it. A call without a semicolon
// ends the list, and `rest` then still holds the closing brace.
TEST(ScriptText, ABodyHoldsCallsAndNestedBlocksUpToTheFirstThatIsNone) {
    std::string_view rest;
    const Strings statements = ScriptText::ParseBody(R"({ /*c*/ a("1"); /*c*/ on(b()){ c(); } if<"3">(d()){}
        e("x") f(); })",
                                                     rest);
    EXPECT_EQ(statements, (Strings{R"(a("1"); /*c*/)", "on(b()){ c(); }", R"(if<"3">(d()){})"}));
    EXPECT_EQ(rest, "e(\"x\") f(); }");
    EXPECT_TRUE(ScriptText::ParseBody("{ /* nothing */ }", rest).empty());
    EXPECT_TRUE(rest.empty());

    EXPECT_EQ(ScriptText::StatementKeyword(R"(/*c*/ on<"1">(a()){})"), "on");
    EXPECT_EQ(ScriptText::StatementKeyword(" hint (\"1\");"), "hint");
}

// Only blanks at the ends and comments before the call are removed, so a comment between the word
// and the bracket becomes part of the keyword. Arguments need quotes and commas, and `if` is
// refused as a call name.
TEST(ScriptText, ACallKeywordIsAllTheTextBeforeItsBracket) {
    const struct {
        const char* text;
        bool parses;
        const char* keyword;
        Strings values;
    } cases[] = {
        {R"(hint( " good " , "a b" , "" );)", true, "hint", {"good", "a b", ""}},
        {"/* before */ beep ( ) ; /* after */", true, "beep", {}},
        {"beep /* inside */ ();", true, "beep /* inside */", {}},
        {"my op();", true, "my op", {}},
        {"if();", false, "", {}},
        {R"(hint("a" "b");)", false, "", {}},
        {R"(hint("a");;)", false, "", {}},
        {"hint(unquoted);", false, "", {}},
    };
    for (const auto& c : cases) {
        std::string keyword;
        Strings values;
        ASSERT_EQ(ScriptText::ParseOperatorCall(c.text, keyword, values), c.parses) << c.text;
        // The outputs are compared only after a successful parse; a failed one promises nothing
        // about them.
        if (c.parses) {
            EXPECT_EQ(keyword, c.keyword) << c.text;
            EXPECT_EQ(values, c.values) << c.text;
        }
    }

    bool negated = false;
    std::string keyword;
    Strings arguments;
    // The exclamation mark is returned as a flag and is not part of the keyword. A bracketed group
    // is no call, so it has to be taken apart before it gets here.
    EXPECT_TRUE(ScriptText::ParseConditionCall(R"( ! killed("Soldier"))", negated, keyword, arguments));
    EXPECT_TRUE(negated);
    EXPECT_EQ(keyword, "killed");
    EXPECT_EQ(arguments, (Strings{"Soldier"}));
    EXPECT_TRUE(ScriptText::ParseConditionCall("()", negated, keyword, arguments)) << "an empty keyword";
    EXPECT_EQ(keyword, "");
    EXPECT_FALSE(ScriptText::ParseConditionCall(R"((a("1")))", negated, keyword, arguments));
}

// Only "||" outside inner brackets splits, so "a() && b()" stays one term. Terms read before a
// fault are kept, and `rest` starts where reading stopped. If nothing valid follows "||", as with
// a negated group, the operator itself stays in `rest`. "()" and "a()" both give no terms, and
// only `rest` tells the empty expression from the malformed one.
TEST(ScriptText, AnExpressionSplitsIntoItsAlternatives) {
    const struct {
        const char* expression;
        Strings terms;
        const char* rest;
    } cases[] = {
        {R"(( a("1") ))", {R"(a("1"))"}, ""},
        {R"((a() && b() || c()))", {"a() && b()", "c()"}, ""},
        {R"(( (a() || b()) && c() ))", {"(a() || b()) && c()"}, ""},
        {R"((a() || !(b())))", {"a()"}, "|| !(b()))"},
        {R"((a() ||))", {"a()"}, "||)"},
        {R"((a() || b() c()))", {"a()", "b()"}, "c())"},
        {"()", {}, ""},
        {"a()", {}, "a()"},
    };
    for (const auto& c : cases) {
        std::string_view rest;
        EXPECT_EQ(ScriptText::ParseExpression(c.expression, rest), c.terms) << c.expression;
        EXPECT_EQ(rest, c.rest) << c.expression;
    }

    std::string first;
    std::string others;
    // Takes off just the first operand of "&&" and returns the others as text, so a caller can
    // repeat the call until `others` is empty. An "||" inside brackets does not split.
    ScriptText::SplitAndTerm(R"(!a("1") && (b() || c()) && d())", first, others);
    EXPECT_EQ(first, R"(!a("1"))");
    EXPECT_EQ(others, "(b() || c()) && d()");
    ScriptText::SplitAndTerm("(a() || b())", first, others);
    EXPECT_EQ(first, "(a() || b())");
    EXPECT_EQ(others, "");

    EXPECT_TRUE(ScriptText::IsOneGroup(" (a() && (b())) "));
    // Starts and ends with a bracket, but the first one closes before the end, so looking at the
    // outer characters is not enough.
    EXPECT_FALSE(ScriptText::IsOneGroup("(a()) && (b())"));
    EXPECT_FALSE(ScriptText::IsOneGroup(""));
}

// With 200000 brackets open at once, a function that calls itself for each level could use up the
// stack. Matching therefore has to work without recursion, both for a single group and for a
// trigger inside a file.
TEST(ScriptText, DeepNestingCostsNoStack) {
    const std::string deep = std::string(200000, '(') + std::string(200000, ')');
    EXPECT_TRUE(ScriptText::IsOneGroup(deep));
    std::string_view rest;
    EXPECT_EQ(ScriptText::ParseFile("on" + deep + "{}", rest).size(), 1u);
}

} // namespace
} // namespace Tests
