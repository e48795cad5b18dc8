// The names that the program's own source gives to find data by: its string constants and the string
// arguments of the calls that take a name, read from the source tree, so that a check of them follows
// the code as it changes.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Tests {

struct SourceFile {
    std::string name; // below the source tree, with forward slashes
    std::string text;
};

// With this place every argument of a call may be the name.
inline constexpr size_t kEveryArgument = static_cast<size_t>(-1);

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The C++ files below a folder of the source tree, in name order.
inline std::vector<SourceFile> SourceFiles(const std::string& folder) {
    const std::filesystem::path root = SC_SOURCE_DIR;
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        const std::string ending = entry.path().extension().string();
        if (ending == ".cpp" || ending == ".h")
            files.push_back({std::filesystem::relative(entry.path(), root).generic_string(),
                             ReadWholeFile(entry.path())});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

// The constants of a source text that a literal names: `kName = "text"` and `kName[] = "text"`.
inline std::map<std::string, std::string> StringConstants(const std::string& text) {
    std::map<std::string, std::string> constants;
    const std::regex constant(R"rx(\b(k[A-Z]\w*)(?:\[\])?\s*=\s*"([^"]*)")rx");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator();
         ++it)
        constants.emplace((*it)[1], (*it)[2]);
    return constants;
}

// The names of the string constants of source files.
inline std::set<std::string> KnownConstants(const std::vector<SourceFile>& files) {
    std::set<std::string> names;
    for (const SourceFile& file : files)
        for (const auto& [name, value] : StringConstants(file.text))
            names.insert(name);
    return names;
}

// The names that an argument gives: its string literals, and the literals of its string constants ("?"
// and the constant's name for a string constant of the source tree, `known`, that is not in `constants`).
inline std::vector<std::string> NamesIn(const std::string& argument,
                                        const std::map<std::string, std::string>& constants,
                                        const std::set<std::string>& known) {
    const std::regex named(R"rx("([^"]*)"|\b(k[A-Z]\w*)\b)rx");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(argument.begin(), argument.end(), named);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched) {
            names.push_back((*it)[1]);
        } else if (const auto found = constants.find((*it)[2]); found != constants.end()) {
            names.push_back(found->second);
        } else if (known.count((*it)[2])) {
            names.push_back("?" + (*it)[2].str());
        }
    }
    return names;
}

// The arguments of an argument list, split at its top-level commas.
inline std::vector<std::string> SplitArguments(const std::string& list) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (char c : list) {
        if (c == '<' || c == '{' || c == '[' || c == '(')
            ++depth;
        else if (c == '>' || c == '}' || c == ']' || c == ')')
            --depth;
        if (c == ',' && depth == 0)
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    return arguments;
}

// The calls that hand a name on to `function` in a source file, with the name's place in each: the
// function itself and the file's own helpers that pass one of their parameters on to it.
inline std::map<std::string, size_t> CalleesOf(const SourceFile& file, const std::string& function,
                                               size_t place) {
    static const std::set<std::string> kKeywords = {"if", "for", "while", "switch", "catch", "return"};
    std::map<std::string, size_t> callees = {{function, place}};
    const std::regex helper("(\\w+)\\s*\\(([^()]*)\\)\\s*(?:const\\s*)?\\{[^{}]*?\\b" + function +
                            "\\(([^()]*)\\)");
    const std::regex word(R"(^\s*(\w+)\s*$)");
    const std::regex lastWord(R"((\w+)\s*$)");
    for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), helper);
         it != std::sregex_iterator(); ++it) {
        if (kKeywords.count((*it)[1]))
            continue;
        const std::vector<std::string> handed = SplitArguments((*it)[3]);
        const std::vector<std::string> params = SplitArguments((*it)[2]);
        for (size_t h = 0; h < handed.size(); ++h) {
            std::smatch passed;
            if ((place != kEveryArgument && h != place) || !std::regex_match(handed[h], passed, word))
                continue;
            for (size_t i = 0; i < params.size(); ++i) {
                std::smatch param;
                if (std::regex_search(params[i], param, lastWord) && param[1] == passed[1].str())
                    callees.emplace((*it)[1], place == kEveryArgument ? kEveryArgument : i);
            }
        }
    }
    return callees;
}

// The names that the calls of `function` give in its argument at `place` in a source file, also through
// its helpers. Constants are the file's own and those of its header; `known` are the string constants
// of the whole source tree.
inline std::vector<std::string> NamesGivenTo(const SourceFile& file, const std::string& function,
                                             size_t place, const std::set<std::string>& known) {
    std::map<std::string, std::string> constants = StringConstants(file.text);
    std::filesystem::path header = std::filesystem::path(SC_SOURCE_DIR) / file.name;
    header.replace_extension(".h");
    if (header.extension() != std::filesystem::path(file.name).extension())
        constants.merge(StringConstants(ReadWholeFile(header)));
    std::vector<std::string> names;
    for (const auto& [callee, at] : CalleesOf(file, function, place)) {
        // An argument may hold one call of its own, such as a pick by side.
        const std::regex call("\\b" + callee + R"(\s*(?:<[^<>;()]*>)?\(((?:[^()]|\([^()]*\))*)\))");
        for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), call);
             it != std::sregex_iterator(); ++it) {
            const std::vector<std::string> arguments = SplitArguments((*it)[1]);
            for (size_t i = 0; i < arguments.size(); ++i) {
                if (at != kEveryArgument && i != at)
                    continue;
                for (const std::string& name : NamesIn(arguments[i], constants, known))
                    names.push_back(name);
            }
        }
    }
    return names;
}

// The texts with "%1%" that a source file formats, directly or from a constant list of them, in a
// statement that calls `function` or one of its helpers.
inline std::vector<std::string> FormatPatterns(const SourceFile& file, const std::string& function,
                                               size_t place) {
    const std::string& text = file.text;
    const std::map<std::string, size_t> callees = CalleesOf(file, function, place);
    // Whether the statement around a place of the text calls one of them.
    const auto handedOn = [&](size_t at) {
        const size_t found = text.find_last_of(";{}", at);
        const size_t begin = found == std::string::npos ? 0 : found;
        const std::string statement = text.substr(begin, text.find(';', at) - begin);
        return std::any_of(callees.begin(), callees.end(), [&](const auto& callee) {
            return std::regex_search(statement, std::regex("\\b" + callee.first + "\\s*\\("));
        });
    };
    std::vector<std::string> patterns;
    const std::regex direct(R"rx(format\("([^"]*%1%[^"]*)"\))rx");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), direct); it != std::sregex_iterator(); ++it)
        if (handedOn(static_cast<size_t>(it->position())))
            patterns.push_back((*it)[1]);
    const std::regex list(R"rx(\b(k[A-Z]\w*)\[\]\s*=\s*\{([^}]*)\})rx");
    const std::regex literal(R"rx("([^"]*%1%[^"]*)")rx");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), list); it != std::sregex_iterator(); ++it) {
        const size_t used = text.find("format(" + (*it)[1].str() + "[");
        if (used == std::string::npos || !handedOn(used))
            continue;
        const std::string items = (*it)[2];
        for (auto l = std::sregex_iterator(items.begin(), items.end(), literal); l != std::sregex_iterator();
             ++l)
            patterns.push_back((*l)[1]);
    }
    return patterns;
}

// Whether a name fits a pattern whose "%1%" stands for a number.
inline bool FitsPattern(const std::string& name, const std::string& pattern) {
    const size_t at = pattern.find("%1%");
    if (at == std::string::npos)
        return name == pattern;
    const std::string head = pattern.substr(0, at), tail = pattern.substr(at + 3);
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string number = name.substr(head.size(), name.size() - head.size() - tail.size());
    return number.find_first_not_of("0123456789") == std::string::npos;
}

// The numbers that a source text's constants of a kind give, by constant: `kNameText = 12` for the
// ending "Text", and each number but 0 of a list `kNameTexts[] = {21, 0, 23}`, as "kNameTexts[2]".
inline std::map<std::string, int> NumberConstants(const std::string& text, const std::string& ending) {
    std::map<std::string, int> numbers;
    const std::regex constant("\\b(k[A-Z]\\w*" + ending + ")\\s*(?:=\\s*|\\{)(-?\\d+)\\b");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator();
         ++it)
        numbers.emplace((*it)[1], std::stoi((*it)[2]));
    const std::regex list("\\b(k[A-Z]\\w*" + ending + ")\\[\\]\\s*=\\s*\\{([-0-9,\\s]*)\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), list); it != std::sregex_iterator(); ++it) {
        const std::vector<std::string> items = SplitArguments((*it)[2]);
        for (size_t i = 0; i < items.size(); ++i)
            if (const int number = std::stoi(items[i]); number != 0)
                numbers.emplace((*it)[1].str() + "[" + std::to_string(i) + "]", number);
    }
    return numbers;
}

// The numbers that the calls of `function` in a source text give in their first argument through the
// text's number constants, by constant, whatever the constants are called: an argument that is one
// constant, or a choice between two, which gives both. A sum is a range's member, not its number.
inline std::map<std::string, int> NumbersGivenTo(const std::string& text, const std::string& function) {
    const std::map<std::string, int> constants = NumberConstants(text, "");
    std::map<std::string, int> numbers;
    const std::regex call("\\b" + function + R"(\s*\(((?:[^()]|\([^()]*\))*)\))");
    const std::regex given(R"(^\s*(k[A-Z]\w*)\s*$|\?\s*(k[A-Z]\w*)\s*:\s*(k[A-Z]\w*)\s*$)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        const std::string first = SplitArguments((*it)[1]).front();
        std::smatch named;
        if (!std::regex_search(first, named, given))
            continue;
        for (size_t i = 1; i < named.size(); ++i)
            if (const auto found = constants.find(named[i].str());
                named[i].matched && found != constants.end())
                numbers.insert(*found);
    }
    return numbers;
}

} // namespace Tests
