// The ".crs" text form of mission scripts: the parsers that split a file into its statements, a body into
// operator calls and nested blocks, and a condition expression into its alternatives, and the records that
// they hand to the builders of svrScriptManager.
//
//     define("Hero", "Soldier_exact");
//     action<"Greet">{ hint("7", "1", "1", "10; 20"); }
//     on<"1", "Start">(every("5", "1")){ call("Greet"); if(check_var("Met", "==", "0")){ beep(); } }
//
// Whitespace may stand between any two tokens. Comments ("/*" to the next "*/") stand only before and after
// statements; elsewhere they are an error, or part of a keyword. Quoted text has no escapes and loses the
// whitespace at both ends. A call keyword is all the text before its "(", so anything but "(" belongs to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class svrScriptAction;

// An action statement or a bare body: its quoted arguments (the first is the name) and its body, the "{"
// group with its braces.
struct svrScriptCallText {
    std::vector<std::string> arguments;
    std::string body;
};

// A trigger statement or a nested block: its parameters (shots, name, action name, enabled), its condition
// expression with its parentheses and its body with its braces.
struct svrScriptTriggerText {
    enum Parameter : size_t { Shots, Name, ActionName, Enabled, ParameterCount };

    std::vector<std::string> parameters;
    std::string expression;
    std::string body;
    // The action built from this very body. Without it the trigger looks its action up by name.
    svrScriptAction* action = nullptr;
};

namespace ScriptText {

enum class StatementKind { Define, Action, Trigger };

struct Statement {
    StatementKind kind;
    std::string text;
    // A define's name and value.
    std::string name;
    std::string value;
};

// The statements from the start of the file to the first text that is no complete statement. `rest` is the
// text from there on; it is empty when nothing but whitespace and comments was left.
std::vector<Statement> ParseFile(std::string_view text, std::string_view& rest);
// An action statement ("action", optionally an argument list with at least one quoted text) or a bare body,
// as the whole text.
bool ParseAction(std::string_view text, svrScriptCallText& action);
// An "on" or "if" statement as the whole text; the parameters are the quoted texts of its argument list.
bool ParseTrigger(std::string_view text, svrScriptTriggerText& trigger);
// The statements of a body, each an operator call or a nested block; `rest` as for ParseFile.
std::vector<std::string> ParseBody(std::string_view body, std::string_view& rest);
// The keyword of a body statement: the text before its first "(" or "<", without the comments before it
// and the whitespace around it.
std::string StatementKeyword(std::string_view statement);
// One operator call with its ";" as the whole text.
bool ParseOperatorCall(std::string_view text, std::string& keyword, std::vector<std::string>& values);
// One condition call, optionally negated with "!", as the whole text.
bool ParseConditionCall(std::string_view text, bool& negated, std::string& keyword,
                        std::vector<std::string>& arguments);
// The texts of the and-terms of an expression "( A || B ...)" that matched before parsing stopped; `rest`
// is the text from where it stopped, empty when the whole expression matched.
std::vector<std::string> ParseExpression(std::string_view text, std::string_view& rest);
// The first primary of an and-term and the text after its first "&&" (empty when there is none).
void SplitAndTerm(std::string_view term, std::string& first, std::string& rest);
// Whether the text, whitespace around it aside, is one "(" group.
bool IsOneGroup(std::string_view text);

} // namespace ScriptText
