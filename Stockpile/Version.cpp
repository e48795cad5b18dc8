/*
 * Packs the version into one number, ordered while minor and patch stay below 100.
 */
#include "Stockpile/Version.h"

namespace {

constexpr unsigned kMajorStep = 10000;
constexpr unsigned kMinorStep = 100;

} // namespace

unsigned GetLocalVersionID() {
    return SC_VERSION_MAJOR * kMajorStep + SC_VERSION_MINOR * kMinorStep + SC_VERSION_PATCH;
}
