// Whether the online services can be used. There is no hosted service behind this kit: games meet on the
// local network and at hosts that the player names, and neither needs a service, so the check answers
// "available" as soon as it is started, also on a machine without a network.
//
//     Platform::Online::AvailabilityCheck check;
//     check.Start("sablecrest");
//     while (check.Poll() == Platform::Online::Availability::Waiting)
//         Platform::Sleep(5);
#pragma once

#include <string>

namespace Platform::Online {

enum class Availability { Waiting = 0, Available = 1, Unavailable = 2 };

class AvailabilityCheck {
public:
    // An empty game name cannot be checked: the answer is then Unavailable.
    void Start(const std::string& gameName);
    // Waiting until Start has run.
    Availability Poll() const { return answer; }

private:
    Availability answer = Availability::Waiting;
};

} // namespace Platform::Online
