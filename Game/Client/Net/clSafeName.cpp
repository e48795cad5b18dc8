/*
 * Judges a data name by its text alone, part by part, without touching the disk.
 */
#include "clSafeName.h"

namespace {

bool IsSlash(char c) {
    return c == '/' || c == '\\';
}

} // namespace

bool IsSafeDataName(std::string_view name) {
    if (name.empty())
        return true;
    if (IsSlash(name.front()) || name.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSlash(name[end]))
            ++end;
        // Only a whole part counts: "a..b" passes, "a/../b" fails.
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}
