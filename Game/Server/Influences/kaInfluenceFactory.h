// The kinds of influence by type word: the one table that turns an "influence" element of the data file
// into an object of its kind.
#pragma once

#include <memory>
#include <string>

class kaInfluenceItem;
class svrServer;

namespace Xml {
class Element;
}

// A new influence of that type word (exact and case-sensitive) read from the element; null for a word
// that names no kind, and when memory runs out.
std::unique_ptr<kaInfluenceItem> CreateInfluenceByType(svrServer* server, const std::string& type,
                                                       const Xml::Element& element);
