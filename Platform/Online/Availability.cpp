/*
 * Settles the answer within Start itself, so the next Poll already has it.
 */
#include "Platform/Online/Availability.h"

namespace Platform::Online {

void AvailabilityCheck::Start(const std::string& gameName) {
    answer = gameName.empty() ? Availability::Unavailable : Availability::Available;
}

} // namespace Platform::Online
