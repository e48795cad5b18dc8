/*
 * Turns queries and answers into datagram bytes and back. Writer appends to a growing vector, and
 * texts and counts are cut to what one byte can express. Reader moves a cursor over borrowed bytes
 * and checks what remains before each read, so a datagram that ends early decodes to nothing. Each
 * Encode function and its Decode partner must go through the fields in the same order, and the
 * player and team tables share one layout.
 */
#include "Platform/Online/QueryMessage.h"

#include <algorithm>
#include <cstring>

namespace Platform::Online {
namespace {

constexpr char kQueryMagic[4] = {'S', 'C', 'Q', '?'};
constexpr char kAnswerMagic[4] = {'S', 'C', 'Q', '!'};
constexpr size_t kMaxText = 255;

class Writer {
public:
    void Magic(const char (&magic)[4]) {
        for (const char letter : magic)
            bytes.push_back(static_cast<uint8_t>(letter));
    }
    // Keeps the low 8 bits only, so lengths and counts are limited to 255 before they get here.
    void U8(size_t value) { bytes.push_back(static_cast<uint8_t>(value)); }
    // Shifting fixes the byte order whatever the host's is: 0x01020304 goes out as 04 03 02 01.
    void U32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void Text(const std::string& text) {
        // A text of 300 bytes is sent as length 255 and its first 255 bytes.
        const size_t length = std::min(text.size(), kMaxText);
        U8(length);
        bytes.insert(bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    }
    std::vector<uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    bool Magic(const char (&magic)[4]) {
        if (!Has(4) || std::memcmp(bytes.data() + at, magic, 4) != 0)
            return false;
        at += 4;
        return true;
    }
    bool U8(uint8_t& value) {
        if (!Has(1))
            return false;
        value = bytes[at++];
        return true;
    }
    bool U32(uint32_t& value) {
        if (!Has(4))
            return false;
        value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= static_cast<uint32_t>(bytes[at++]) << shift;
        return true;
    }
    bool Text(std::string& text) {
        uint8_t length = 0;
        // The length is the sender's claim, so it is checked against the remaining bytes before
        // the copy. Zero is valid and gives an empty text.
        if (!U8(length) || !Has(length))
            return false;
        text.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return true;
    }
    bool AtEnd() const { return at == bytes.size(); }

private:
    // The cursor never passes the end, so the subtraction cannot wrap.
    bool Has(size_t count) const { return bytes.size() - at >= count; }

    // Only a view: the datagram's bytes must outlive the Reader.
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void WriteTable(Writer& out, const std::vector<int>& keys,
                const std::vector<std::vector<std::string>>& rows) {
    const size_t keyCount = std::min(keys.size(), kMaxEntries);
    const size_t rowCount = std::min(rows.size(), kMaxEntries);
    out.U8(rowCount);
    out.U8(keyCount);
    // Key numbers travel as one byte, so they must lie in 0 to 255 to come back unchanged.
    for (size_t k = 0; k < keyCount; ++k)
        out.U8(static_cast<size_t>(keys[k]));
    // The reader expects exactly rowCount times keyCount texts, so a short row is padded: with two
    // keys, a row holding just "Ann" is written as "Ann" and "". Values beyond the keys are left
    // out.
    for (size_t r = 0; r < rowCount; ++r)
        for (size_t k = 0; k < keyCount; ++k)
            out.Text(k < rows[r].size() ? rows[r][k] : std::string());
}

// On failure the vectors may be partly filled; DecodeAnswer then discards the whole answer.
bool ReadTable(Reader& in, std::vector<int>& keys, std::vector<std::vector<std::string>>& rows) {
    uint8_t rowCount = 0, keyCount = 0;
    if (!in.U8(rowCount) || !in.U8(keyCount))
        return false;
    for (uint8_t k = 0; k < keyCount; ++k) {
        uint8_t key = 0;
        if (!in.U8(key))
            return false;
        keys.push_back(key);
    }
    for (uint8_t r = 0; r < rowCount; ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        for (uint8_t k = 0; k < keyCount; ++k)
            if (!in.Text(row.emplace_back()))
                return false;
    }
    return true;
}

} // namespace

std::vector<uint8_t> EncodeQuery(const QueryRequest& query) {
    Writer out;
    out.Magic(kQueryMagic);
    out.U8(kQueryFormat);
    out.U32(query.token);
    out.Text(query.gameName);
    // The vector is a member of a local object, so without the explicit move it would be copied.
    return std::move(out.bytes);
}

std::vector<uint8_t> EncodeAnswer(const QueryAnswer& answer) {
    Writer out;
    out.Magic(kAnswerMagic);
    out.U8(kQueryFormat);
    out.U32(answer.token);
    out.U32(answer.instance);
    out.Text(answer.gameName);
    const size_t serverCount = std::min(answer.server.size(), kMaxEntries);
    out.U8(serverCount);
    for (size_t i = 0; i < serverCount; ++i) {
        out.U8(static_cast<size_t>(answer.server[i].first));
        out.Text(answer.server[i].second);
    }
    WriteTable(out, answer.playerKeys, answer.players);
    WriteTable(out, answer.teamKeys, answer.teams);
    return std::move(out.bytes);
}

std::optional<QueryRequest> DecodeQuery(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    QueryRequest query;
    uint8_t format = 0;
    // The tests run from left to right and each read advances the cursor, so their order is the
    // wire order. The final AtEnd refuses a datagram with bytes left over.
    if (!in.Magic(kQueryMagic) || !in.U8(format) || format != kQueryFormat || !in.U32(query.token) ||
        !in.Text(query.gameName) || !in.AtEnd())
        return std::nullopt;
    return query;
}

std::optional<QueryAnswer> DecodeAnswer(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    QueryAnswer answer;
    uint8_t format = 0, serverCount = 0;
    if (!in.Magic(kAnswerMagic) || !in.U8(format) || format != kQueryFormat || !in.U32(answer.token) ||
        !in.U32(answer.instance) || !in.Text(answer.gameName) || !in.U8(serverCount))
        return std::nullopt;
    // At a count of 255 the index stops at 255 without wrapping, so a byte is wide enough.
    for (uint8_t i = 0; i < serverCount; ++i) {
        uint8_t key = 0;
        std::string value;
        if (!in.U8(key) || !in.Text(value))
            return std::nullopt;
        answer.server.emplace_back(key, std::move(value));
    }
    if (!ReadTable(in, answer.playerKeys, answer.players) || !ReadTable(in, answer.teamKeys, answer.teams) ||
        !in.AtEnd())
        return std::nullopt;
    return answer;
}

} // namespace Platform::Online
