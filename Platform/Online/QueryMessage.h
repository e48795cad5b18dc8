// The two datagrams of the listing, a browser's query and a game's answer. Fields are little-endian;
// texts are a length byte and at most 255 bytes of 8-bit text.
//
//     query:  "SCQ?" u8 format, u32 token, text game name
//     answer: "SCQ!" u8 format, u32 token, u32 instance, text game name,
//             u8 n, n times (u8 key, text value)                       server keys
//             u8 p, u8 k, k key numbers, p times k texts               players
//             u8 t, u8 k, k key numbers, t times k texts               teams
//
// A browser echoes nothing back: the token ties an answer to the query it answers, the instance tells
// apart the games that answer from one address.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Online {

struct QueryRequest {
    uint32_t token = 0;
    std::string gameName;
};

using KeyValues = std::vector<std::pair<int, std::string>>;

struct QueryAnswer {
    uint32_t token = 0;
    uint32_t instance = 0;
    std::string gameName;
    KeyValues server;
    std::vector<int> playerKeys;
    std::vector<std::vector<std::string>> players; // one text per player key
    std::vector<int> teamKeys;
    std::vector<std::vector<std::string>> teams;
};

constexpr uint8_t kQueryFormat = 1;
// Counts above this are cut when an answer is written.
constexpr size_t kMaxEntries = 255;

std::vector<uint8_t> EncodeQuery(const QueryRequest& query);
std::vector<uint8_t> EncodeAnswer(const QueryAnswer& answer);
// Nothing for bytes that are not a whole datagram of the kind.
std::optional<QueryRequest> DecodeQuery(std::span<const uint8_t> bytes);
std::optional<QueryAnswer> DecodeAnswer(std::span<const uint8_t> bytes);

} // namespace Platform::Online
