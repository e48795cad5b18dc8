#include "PrivateNetwork.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace Tests {
namespace {

bool BringUpLoopback() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    close(fd);
    return up;
}

class PrivateNetworkEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (!EnterPrivateNetwork())
            std::fprintf(stderr, "No network namespace: the tests use the machine's network.\n");
    }
};

} // namespace

bool EnterPrivateNetwork() {
    // Root may make a namespace directly; anyone else through a user namespace of their own.
    if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return false;
    return BringUpLoopback();
}

bool UsePrivateNetwork() {
    // Several sources of one program may ask; one network is enough.
    static const bool registered = [] {
        testing::AddGlobalTestEnvironment(new PrivateNetworkEnvironment);
        return true;
    }();
    return registered;
}

} // namespace Tests
