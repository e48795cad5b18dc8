// The calls of one operator or condition in the shipped scripts, with their arguments: a text-form script
// is read with its comments taken out and its defines put in, an XML script by the attributes that the
// call's declared parameters name.
#pragma once

#include "Stockpile/Xml.h"

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace Tests {

// Each call's quoted arguments, in their order.
using Calls = std::vector<std::vector<std::string>>;

inline Calls TextCallsOf(std::string script, const std::string& name) {
    script = std::regex_replace(script, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    const std::regex define(R"rx(define\("([^"]*)",\s*"([^"]*)"\))rx");
    std::map<std::string, std::string> defines;
    for (auto it = std::sregex_iterator(script.begin(), script.end(), define); it != std::sregex_iterator();
         ++it)
        defines[(*it)[1]] = (*it)[2];
    for (const auto& [key, value] : defines)
        script = std::regex_replace(script, std::regex("\\$" + key + "\\b"), value);
    Calls calls;
    const std::regex call("\\b" + name + R"(\(([^()]*)\))");
    const std::regex argument(R"rx("([^"]*)")rx");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), call); it != std::sregex_iterator();
         ++it) {
        const std::string list = (*it)[1];
        std::vector<std::string> arguments;
        for (auto a = std::sregex_iterator(list.begin(), list.end(), argument); a != std::sregex_iterator();
             ++a)
            arguments.push_back((*a)[1]);
        calls.push_back(arguments);
    }
    return calls;
}

// Every element of an XML script, at any depth, whose "type" is `name`, its arguments read in the order of
// `params`; a missing attribute gives the empty text.
inline void XmlCallsOf(const Xml::Element& element, const std::string& name,
                       const std::vector<std::string>& params, Calls& calls) {
    if (element.Attr<std::string>("type") == name) {
        std::vector<std::string> arguments;
        for (const std::string& param : params)
            arguments.push_back(element.Attr<std::string>(param.c_str()));
        calls.push_back(arguments);
    }
    for (Xml::Element child : element.Children())
        XmlCallsOf(child, name, params, calls);
}

} // namespace Tests
