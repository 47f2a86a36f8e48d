/*
 * Packs text for the cloud as Deflate, then Base64, then a checksum, and unpacks it in the reverse
 * order. Encode and Item build the outgoing form; Decode undoes it and gives a reason for each
 * refusal. The checksum covers the Base64 text, so a damaged copy is refused before anything is
 * decoded or inflated.
 */
#include "core/CloudCopyBody.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "core/GenerateCheckSum.h"
#include "core/GloalConstants.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for characters outside the alphabet, '=' included; the decoder deals with padding
// before it asks here.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string CloudCopyBody::Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" becomes "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left over gives two characters and "==", two give three and "=": "M" becomes
    // "TQ==".
    if (size_t rest = bytes.size() - i; rest) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= uint8_t(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> CloudCopyBody::Base64Decode(std::string_view text) {
    // Unpadded text is refused here; empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only in the last two places of the last group; anywhere else '='
            // falls through to base64Value and fails.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                if (pad) return std::nullopt;  // data after padding
                v[k] = base64Value(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        uint32_t w = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        // Four 6-bit values fill 24 bits, so the top byte needs no mask. "TQ==" has pad 2 and
        // yields this byte alone.
        out += static_cast<char>(w >> 16);
        if (pad < 2) out += static_cast<char>((w >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(w & 0xFF);
    }
    return out;
}

std::string CloudCopyBody::Deflate(std::string_view bytes) {
    // compressBound gives the worst-case length; compress2 then overwrites size with the real one,
    // which the resize below relies on.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                       static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    if (rc != Z_OK) return {};  // only out of memory, with a buffer of compressBound
    out.resize(size);
    return out;
}

std::optional<std::string> CloudCopyBody::Inflate(std::string_view stream, size_t maxBytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buf, sizeof buf - z.avail_out);
        // Checked after each 16 KB piece, so a small stream that swells hugely is stopped at most
        // one buffer past the limit.
        if (out.size() > maxBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Input used up while the output buffer still has room means nothing more can come. A full
        // buffer may hide pending output, so that case loops again.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_BUF_ERROR;  // the stream stops short
            break;
        }
    }
    // Bytes left after the end of the stream also make it fail.
    bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    // The loop leaves by break, not return, so that this release runs on failures too.
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

CloudCopyBody::Body CloudCopyBody::Encode(std::string_view text) {
    Body b;
    b.data = Base64Encode(Deflate(text));
    b.checksum = GenerateCheckSum::ComputeChecksum(std::string_view(b.data));
    return b;
}

std::string CloudCopyBody::Item(std::string_view text) {
    Body b = Encode(text);
    nlohmann::ordered_json item;
    item["key"] = GloalConstants::SAVE_STORAGE_KEY;
    item["data"] = b.data;
    item["checksum"] = b.checksum;
    return item.dump();
}

std::optional<std::string> CloudCopyBody::Decode(std::string_view data, std::optional<uint32_t> checksum,
                                                 std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The backslash is not in the Base64 alphabet, so dropping it loses no data. It must go before
    // the checksum test, because Encode computed the sum on text without it.
    std::string clean;
    clean.reserve(data.size());
    for (char c : data)
        if (c != '\\') clean += c;
    // Base64 grows data by a third, so twice the inflated limit is ample; the test comes before
    // any decoding work.
    if (clean.size() > MaxInflatedBytes * 2) return fail("cloud copy too large");
    // With no checksum given, the Base64 and zlib tests alone decide.
    if (checksum && GenerateCheckSum::ComputeChecksum(std::string_view(clean)) != *checksum)
        return fail("cloud copy checksum does not match");
    auto packed = Base64Decode(clean);
    if (!packed) return fail("cloud copy is not Base64");
    auto text = Inflate(*packed, MaxInflatedBytes);
    if (!text) return fail("cloud copy is not a whole zlib stream, or inflates past 1 MiB");
    return text;
}
