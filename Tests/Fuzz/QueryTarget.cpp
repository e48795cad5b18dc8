// A query datagram reaches the real listing from the network. The first byte picks which end: even, a
// hosted game's reporter takes it as a browser's query and answers; odd, the program's game list takes it
// as the answer to the query it has just sent, the answer's token put in its place so that the list
// reads on.
#include "FuzzQuery.h"
#include "FuzzServer.h"
#include "FuzzTargets.h"
#include "Game/Client/Net/clNetGameQuery.h"
#include "Game/Server/Core/svrServer.h"
#include "Platform/Online/QueryMessage.h"
#include "Stockpile/CfgVar.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace Fuzz {

using namespace Platform::Online;

namespace {

// Where the token lies in an answer: after the magic and the format byte.
constexpr size_t kTokenAt = 5;

void ToReporter(const std::vector<uint8_t>& bytes) {
    ServerGame game("test.xml");
    if (!game.IsUp() || !game.Reach(Stage::Lobby) || !ListOnPrivateAddress(game.Server()))
        return;
    UdpSocket browser;
    if (!browser.Open(PrivateLoopback(), 0))
        return;
    browser.SendTo({PrivateLoopback(), svrOnlineReporter::kQueryPort}, bytes);
    game.Tick();
    while (std::optional<Datagram> answer = browser.Receive())
        DecodeAnswer(answer->bytes);
}

void ToGameList(std::vector<uint8_t> bytes) {
    clNetGameQuery list;
    UdpSocket host;
    const std::optional<Datagram> query = AskedBy(list, host);
    if (!query)
        return;
    if (const std::optional<QueryRequest> asked = DecodeQuery(query->bytes);
        asked && bytes.size() >= kTokenAt + 4)
        for (size_t i = 0; i < 4; ++i)
            bytes[kTokenAt + i] = static_cast<uint8_t>(asked->token >> (8 * i));
    host.SendTo(query->from, bytes);
    list.Think();
    std::vector<clNetGameServerInfo> rows;
    list.GetServers(rows);
}

} // namespace

uint32_t PrivateLoopback() {
    const auto id = static_cast<uint32_t>(getpid());
    return htonl(0x7f000001u | ((id & 0xffffu) << 8));
}

bool ListOnPrivateAddress(svrServer& server) {
    svrOnlineReporter& reporter = server.GetReporter();
    reporter.Shutdown();
    reporter.SetLocalAddress(PrivateLoopback());
    return reporter.Init();
}

std::optional<Datagram> AskedBy(clNetGameQuery& list, UdpSocket& host) {
    auto* hosts = Cfg::FindVar<std::string>("cl_net_query_hosts");
    if (!hosts || !host.Open(PrivateLoopback(), 0))
        return std::nullopt;
    char address[INET_ADDRSTRLEN] = {};
    in_addr where{};
    where.s_addr = PrivateLoopback();
    inet_ntop(AF_INET, &where, address, sizeof address);
    hosts->Set(std::string(address) + ":" + std::to_string(host.GetLocalPort()));
    list.SetInternet(true);
    if (list.Start()) {
        list.Refresh();
        list.Think();
    }
    hosts->Set("");
    return host.Receive();
}

int Query(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (data[0] % 2 == 0)
        ToReporter(bytes);
    else
        ToGameList(std::move(bytes));
    return 0;
}

} // namespace Fuzz
