/*
 * Splits script source level by level: ParseFile cuts out whole statements, ParseAction and
 * ParseTrigger take one apart, ParseBody and ParseExpression cut a body into statements and a
 * condition into and-terms, and the call parsers read a keyword with its quoted values. The
 * grammar is written in Boost.Spirit Classic and runs on single characters without a skipper, so
 * blanks and comments are allowed only where a rule names them. Semantic actions write through
 * pointers into strings and lists that the parsing function or its caller owns. The views given
 * back as the unparsed rest point into the input text, which must outlive them.
 */
#include "Game/Server/Script/svrScriptText.h"

#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_functor_parser.hpp>

namespace ScriptText {

namespace {

namespace sp = boost::spirit::classic;

using Iterator = const char*;
using Rule = sp::rule<>;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string TrimmedText(Iterator first, Iterator last) {
    return std::string(Trimmed(std::string_view(first, static_cast<size_t>(last - first))));
}

// A bracket group: an opening bracket to its match, nested groups of the same bracket counted and nothing
// else. Counted in a loop, so that deep nesting costs no stack.
struct GroupScan {
    using result_t = sp::nil_t;
    char open;
    char close;

    // Answers the matched length, or -1 for no match, as functor_parser expects. "(a(b)c)" takes
    // the depth through 1, 2, 1 and 0 and gives 7. Brackets inside quotes or comments count like
    // any others, so they must balance too.
    template <typename Scanner>
    std::ptrdiff_t operator()(const Scanner& scan, result_t&) const {
        if (scan.at_end() || *scan != open)
            return -1;
        std::ptrdiff_t length = 0;
        uint32_t depth = 0;
        // The first turn always meets the opening bracket, so depth is at least 1 before any
        // closing bracket lowers it.
        do {
            if (scan.at_end())
                return -1;
            if (*scan == open)
                ++depth;
            else if (*scan == close)
                --depth;
            ++scan;
            ++length;
        } while (depth > 0);
        return length;
    }
};

// A call keyword: the text up to the next "(", which must follow; trailing whitespace is not part of it,
// and the keyword "if" is refused.
struct KeywordScan {
    using result_t = sp::nil_t;
    std::string* keyword;

    template <typename Scanner>
    std::ptrdiff_t operator()(const Scanner& scan, result_t&) const {
        // The search runs on a copy of the position, and the scanner moves only on success. It
        // stops in front of the "(", which ValuesRule then needs to match itself.
        const Iterator start = scan.first;
        Iterator at = start;
        while (at != scan.last && *at != '(')
            ++at;
        if (at == scan.last)
            return -1;
        std::string text = TrimmedText(start, at);
        // Without this refusal, an "if" followed by quoted values in parentheses would pass as a
        // call named "if".
        if (text == "if")
            return -1;
        if (keyword)
            *keyword = std::move(text);
        scan.first = at;
        return at - start;
    }
};

sp::functor_parser<GroupScan> Group(char open, char close) {
    return sp::functor_parser<GroupScan>(GroupScan{open, close});
}

sp::functor_parser<KeywordScan> Keyword(std::string* keyword) {
    return sp::functor_parser<KeywordScan>(KeywordScan{keyword});
}

// Semantic actions that keep what a parser matched.
struct Push {
    // An action runs as soon as its own piece matches, even when the rule around it fails later.
    // Lists may therefore hold leftovers of failed attempts, and their content counts only after a
    // successful parse into a list that was empty before.
    std::vector<std::string>* list;
    void operator()(Iterator first, Iterator last) const { list->push_back(TrimmedText(first, last)); }
};

// Keeps the match untrimmed and replaces what was there, so repeated attempts leave only the last
// one.
struct Keep {
    std::string* text;
    void operator()(Iterator first, Iterator last) const { text->assign(first, last); }
};

// Only ever sets the flag, so whoever owns it must clear it before parsing.
struct Mark {
    bool* flag;
    void operator()(Iterator, Iterator) const { *flag = true; }
};

// The pieces that every production shares.
struct Lexis {
    // The Lexis object must outlive every production built from it, because their rules refer to
    // these members.
    Rule blanks = *sp::space_p;
    Rule comment = sp::str_p("/*") >> *(sp::anychar_p - sp::str_p("*/")) >> sp::str_p("*/");
    Rule comments = blanks >> *(comment >> blanks);
    // There is no escape character: a quoted text runs to the next quote, may span lines and may
    // be empty.
    Rule quotedText = *(sp::anychar_p - sp::ch_p('"'));
};

// Rules hold the rules on their right-hand side by reference, so each production keeps the rules that it
// is built of.

// Quoted texts separated by ",", each kept in `into`.
struct QuotedListRule {
    Rule quoted;
    Rule rule;
    QuotedListRule(const Lexis& lexis, std::vector<std::string>& into)
        : quoted(sp::ch_p('"') >> lexis.quotedText[Push{&into}] >> sp::ch_p('"')),
          rule(quoted >> *(lexis.blanks >> sp::ch_p(',') >> lexis.blanks >> quoted)) {}
};

// "<", optionally quoted texts, ">"; `atLeastOne` refuses "<>".
struct ArgumentListRule {
    QuotedListRule list;
    Rule rule;
    ArgumentListRule(const Lexis& lexis, std::vector<std::string>& into, bool atLeastOne)
        : list(lexis, into) {
        // The two grammars have different C++ types, so the choice is made by assigning to the
        // type-erased Rule.
        if (atLeastOne)
            rule = sp::ch_p('<') >> lexis.blanks >> list.rule >> lexis.blanks >> sp::ch_p('>');
        else
            rule = sp::ch_p('<') >> lexis.blanks >> !list.rule >> lexis.blanks >> sp::ch_p('>');
    }
};

// "(", optionally quoted texts, ")".
struct ValuesRule {
    // Only blanks may stand between the parentheses and the quoted texts; a comment there makes
    // the call fail.
    QuotedListRule list;
    Rule rule;
    ValuesRule(const Lexis& lexis, std::vector<std::string>& into)
        : list(lexis, into),
          rule(sp::ch_p('(') >> lexis.blanks >> !list.rule >> lexis.blanks >> sp::ch_p(')')) {}
};

// Keep takes whole groups, so expression includes its parentheses and body its braces, the form
// that ParseExpression and ParseBody expect. Since "on" is matched as mere characters, a call such
// as only("1"); gets past it but fails at "ly" and is left for the call rule.
struct TriggerRule {
    ArgumentListRule arguments;
    Rule rule;
    TriggerRule(const Lexis& lexis, svrScriptTriggerText& into)
        : arguments(lexis, into.parameters, false),
          rule(lexis.comments >> (sp::str_p("on") | sp::str_p("if")) >> lexis.comments >> !arguments.rule >>
               lexis.comments >> Group('(', ')')[Keep{&into.expression}] >> lexis.comments >>
               Group('{', '}')[Keep{&into.body}] >> lexis.comments) {}
};

struct OperatorCallRule {
    ValuesRule values;
    Rule rule;
    OperatorCallRule(const Lexis& lexis, std::string& keyword, std::vector<std::string>& into)
        : values(lexis, into), rule(lexis.comments >> Keyword(&keyword) >> values.rule >> lexis.comments >>
                                    sp::ch_p(';') >> lexis.comments) {}
};

struct ConditionCallRule {
    ValuesRule values;
    Rule rule;
    // With `withComments` false a comment is not skipped before the keyword and ends up in the
    // keyword text, which does no harm where only the extent of the match is used.
    ConditionCallRule(const Lexis& lexis, bool& negated, std::string& keyword, std::vector<std::string>& into,
                      bool withComments)
        : values(lexis, into),
          rule((withComments ? lexis.comments : lexis.blanks) >> !sp::str_p("!")[Mark{&negated}] >>
               (withComments ? lexis.comments : lexis.blanks) >> Keyword(&keyword) >> values.rule) {}
};

// What a parser matched from the start of the text, or nothing.
template <typename Parser>
bool MatchPrefix(std::string_view text, const Parser& parser, std::string_view& matched) {
    const sp::parse_info<Iterator> info = sp::parse(text.data(), text.data() + text.size(), parser);
    if (!info.hit)
        return false;
    // A match starts at the beginning of text, so the callers may drop matched.size() characters
    // to move on. On failure matched keeps its old value.
    matched = text.substr(0, static_cast<size_t>(info.stop - text.data()));
    return true;
}

template <typename Parser>
bool MatchWhole(std::string_view text, const Parser& parser) {
    return sp::parse(text.data(), text.data() + text.size(), parser >> sp::end_p).full;
}

// The text from where parsing stopped, unless only whitespace and comments are left there.
std::string_view RestAfter(const Lexis& lexis, std::string_view text) {
    return MatchWhole(text, lexis.comments) ? std::string_view() : Trimmed(text);
}

// An and-term of an expression: primaries joined by "&&". A primary is a condition call or a "(" group.
struct AndTermRule {
    // These three only give the call rule somewhere to write; they gather the results of many
    // attempts and are not read.
    bool negated = false;
    std::string keyword;
    std::vector<std::string> arguments;
    ConditionCallRule call;
    // For (a("1") || b()) the call alternative gets an empty keyword, then fails because "a" is
    // neither a quoted text nor ")", and the group takes the whole. A "!" belongs to a call: !(a()
    // && b()) matches neither alternative.
    Rule primary;
    Rule rule;
    explicit AndTermRule(const Lexis& lexis)
        : call(lexis, negated, keyword, arguments, false),
          primary(call.rule | (lexis.blanks >> Group('(', ')'))),
          rule(primary >> *(lexis.blanks >> sp::str_p("&&") >> primary)) {}
};

} // namespace

// Statements are cut out one after another until none of the three forms matches. Each keeps its
// full text with the comments around it, and a comment between two statements goes to the earlier
// one. Only a define is taken apart here.
std::vector<Statement> ParseFile(std::string_view text, std::string_view& rest) {
    const Lexis lexis;
    std::string name;
    std::string value;
    // Targets for the rules' actions only; the loop uses the extent of a match and leaves these
    // unread.
    svrScriptCallText action;
    svrScriptTriggerText trigger;
    const Rule quotedName = sp::ch_p('"') >> lexis.quotedText[Keep{&name}] >> sp::ch_p('"');
    const Rule quotedValue = sp::ch_p('"') >> lexis.quotedText[Keep{&value}] >> sp::ch_p('"');
    const Rule define = lexis.comments >> sp::str_p("define") >> lexis.comments >> sp::ch_p('(') >>
                        lexis.comments >> quotedName >> lexis.comments >> sp::ch_p(',') >> lexis.comments >>
                        quotedValue >> lexis.comments >> sp::ch_p(')') >> lexis.comments >> sp::ch_p(';') >>
                        lexis.comments;
    const ArgumentListRule actionArguments(lexis, action.arguments, false);
    const Rule actionStatement = lexis.comments >> sp::str_p("action") >> lexis.comments >>
                                 !actionArguments.rule >> lexis.comments >> Group('{', '}') >> lexis.comments;
    const TriggerRule triggerStatement(lexis, trigger);

    std::vector<Statement> statements;
    for (;;) {
        std::string_view matched;
        Statement statement{};
        if (MatchPrefix(text, define, matched)) {
            statement.kind = StatementKind::Define;
            statement.name = std::string(Trimmed(name));
            statement.value = std::string(Trimmed(value));
        } else if (MatchPrefix(text, actionStatement, matched)) {
            statement.kind = StatementKind::Action;
        } else if (MatchPrefix(text, triggerStatement.rule, matched)) {
            statement.kind = StatementKind::Trigger;
        } else {
            break;
        }
        // A statement always holds a keyword, so every turn moves on.
        statement.text = std::string(matched);
        statements.push_back(std::move(statement));
        text.remove_prefix(matched.size());
    }
    rest = RestAfter(lexis, text);
    return statements;
}

bool ParseAction(std::string_view text, svrScriptCallText& action) {
    const Lexis lexis;
    action = {};
    const ArgumentListRule arguments(lexis, action.arguments, true);
    // The whole header is optional, so a bare "{...}" is also an action, with no arguments.
    const Rule statement = lexis.comments >> !(sp::str_p("action") >> lexis.comments >> !arguments.rule) >>
                           lexis.comments >> Group('{', '}')[Keep{&action.body}] >> lexis.comments;
    return MatchWhole(text, statement);
}

bool ParseTrigger(std::string_view text, svrScriptTriggerText& trigger) {
    const Lexis lexis;
    trigger = {};
    const TriggerRule statement(lexis, trigger);
    return MatchWhole(text, statement.rule);
}

// Splits one level only: a nested "on" or "if" block comes back as a single text, to be taken
// apart by ParseTrigger and then by ParseBody again. { a("1"); on("x"){ b(); } } gives two
// statements.
std::vector<std::string> ParseBody(std::string_view body, std::string_view& rest) {
    const Lexis lexis;
    std::string keyword;
    std::vector<std::string> values;
    svrScriptTriggerText nested;
    const OperatorCallRule call(lexis, keyword, values);
    const TriggerRule block(lexis, nested);
    const Rule open = lexis.blanks >> sp::ch_p('{') >> lexis.comments;
    const Rule close = lexis.comments >> sp::ch_p('}') >> lexis.comments;

    std::vector<std::string> statements;
    std::string_view matched;
    if (!MatchPrefix(body, open, matched)) {
        rest = Trimmed(body);
        return statements;
    }
    body.remove_prefix(matched.size());
    while (MatchPrefix(body, block.rule, matched) || MatchPrefix(body, call.rule, matched)) {
        statements.emplace_back(Trimmed(matched));
        body.remove_prefix(matched.size());
    }
    rest = MatchWhole(body, close) ? std::string_view() : Trimmed(body);
    return statements;
}

// The keyword ends at the first "(" or "<", so on<"p">("x"){...} gives "on"; without either, the
// whole text counts.
std::string StatementKeyword(std::string_view statement) {
    const Lexis lexis;
    std::string_view matched;
    if (MatchPrefix(statement, lexis.comments, matched))
        statement.remove_prefix(matched.size());
    const size_t end = statement.find_first_of("(<");
    return std::string(Trimmed(statement.substr(0, end)));
}

// The outputs are cleared first because the rule's action appends to values; after false they may
// hold part of a call.
bool ParseOperatorCall(std::string_view text, std::string& keyword, std::vector<std::string>& values) {
    const Lexis lexis;
    keyword.clear();
    values.clear();
    const OperatorCallRule call(lexis, keyword, values);
    return MatchWhole(text, call.rule);
}

// !a("3", "4") sets negated, with the keyword "a" and two arguments; comments may stand before and
// after the "!" and behind the call.
bool ParseConditionCall(std::string_view text, bool& negated, std::string& keyword,
                        std::vector<std::string>& arguments) {
    const Lexis lexis;
    negated = false;
    keyword.clear();
    arguments.clear();
    const ConditionCallRule call(lexis, negated, keyword, arguments, true);
    return MatchWhole(text, call.rule >> lexis.comments);
}

// (a() && b("1") || c()) gives the terms a() && b("1") and c(). Terms are not split further here;
// SplitAndTerm does that.
std::vector<std::string> ParseExpression(std::string_view text, std::string_view& rest) {
    const Lexis lexis;
    AndTermRule term(lexis);
    const Rule open = lexis.blanks >> sp::ch_p('(');
    const Rule separator = lexis.blanks >> sp::str_p("||");
    const Rule close = lexis.blanks >> sp::ch_p(')') >> lexis.blanks;

    std::vector<std::string> terms;
    std::string_view matched;
    if (!MatchPrefix(text, open, matched)) {
        rest = Trimmed(text);
        return terms;
    }
    text.remove_prefix(matched.size());
    // A "||" belongs to the and-term after it: without one, parsing stops in front of the "||".
    for (std::string_view next = text; MatchPrefix(next, term.rule, matched);) {
        terms.emplace_back(Trimmed(matched));
        text = next.substr(matched.size());
        if (!MatchPrefix(text, separator, matched))
            break;
        next = text.substr(matched.size());
    }
    rest = MatchWhole(text, close) ? std::string_view() : Trimmed(text);
    return terms;
}

// Peels off one primary at a time: a() && (b() || c()) gives a() and (b() || c()), and a second
// call on that rest takes the group. A term that starts with no primary goes into first as a
// whole. The term must not view the string passed as first, which is overwritten before the rest
// is read.
void SplitAndTerm(std::string_view term, std::string& first, std::string& rest) {
    const Lexis lexis;
    AndTermRule parts(lexis);
    std::string_view matched;
    if (!MatchPrefix(term, parts.primary, matched)) {
        first = std::string(Trimmed(term));
        rest.clear();
        return;
    }
    first = std::string(Trimmed(matched));
    term.remove_prefix(matched.size());
    const Rule joint = lexis.blanks >> sp::str_p("&&");
    rest =
        MatchPrefix(term, joint, matched) ? std::string(Trimmed(term.substr(matched.size()))) : std::string();
}

// Tells (a() && b()) from (a()) && (b()): in the second the first bracket closes early, and the
// end of the text is not reached.
bool IsOneGroup(std::string_view text) {
    const Lexis lexis;
    return MatchWhole(text, lexis.blanks >> Group('(', ')') >> lexis.blanks);
}

} // namespace ScriptText
