// What an item template keeps of the influences that using or carrying the item applies. The influences
// themselves are the server's; the shared catalogue sees them only through these two interfaces, so the
// program loads the same file without any.
#pragma once

#include <memory>
#include <string>

// An influence as an item template owns it.
class kaItemInfluence {
public:
    virtual ~kaItemInfluence() = default;
};

// Where an item template gets its influences: the server's influence catalogue.
class kaItemInfluenceSource {
public:
    // A clone of the influence of that name, or null when the catalogue has none.
    virtual std::unique_ptr<kaItemInfluence> CloneForItem(const std::string& name) const = 0;

protected:
    virtual ~kaItemInfluenceSource() = default;
};
