// The two ends of the game listing on a loopback address of this process's own: a hosted game's reporter
// that a datagram reaches before any other game on the machine, and the program's game list asking a
// socket that stands for a hosted game.
//
//     Fuzz::ServerGame game("test.xml");
//     game.Reach(Fuzz::Stage::Lobby);
//     Fuzz::ListOnPrivateAddress(game.Server());          // its reporter now answers there
//     clNetGameQuery list;
//     Platform::Online::UdpSocket host;
//     std::optional<Platform::Online::Datagram> query = Fuzz::AskedBy(list, host);
#pragma once

#include "Platform/Online/UdpSocket.h"

#include <cstdint>
#include <optional>

class clNetGameQuery;
class svrServer;

namespace Fuzz {

// 127.x.y.1, x and y from the process id: a socket bound there takes the unicast datagrams to it before
// the sockets bound to every interface.
uint32_t PrivateLoopback();

// The server's reporter listens on the query port of PrivateLoopback() alone; false when it cannot.
bool ListOnPrivateAddress(svrServer& server);

// Opens `host` on PrivateLoopback(), names it as the only host of the list's Internet query and lets
// the list send its query; the datagram that reached `host`, nothing when none did.
std::optional<Platform::Online::Datagram> AskedBy(clNetGameQuery& list, Platform::Online::UdpSocket& host);

} // namespace Fuzz
