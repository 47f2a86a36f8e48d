#pragma once
// The body of the saved game's cloud copy: the saved-game text as a best-level zlib stream, Base64
// encoded, with the CRC-32 of the Base64 text. Pure: no I/O, no game state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CloudCopyBody {
public:
    // A saved game is a few KB; anything inflating past this is refused.
    static constexpr size_t MaxInflatedBytes = 1u << 20;

    struct Body {
        std::string data;   // Base64 of the zlib stream
        uint32_t checksum;  // CRC-32 of the Base64 text's bytes
    };
    static Body Encode(std::string_view savedGameText);
    // The store item: {"key":"gameData","data":...,"checksum":N}.
    static std::string Item(std::string_view savedGameText);

    // The fetched "data" text back to the saved-game text. Backslashes are dropped first (the server
    // escapes slashes). When the reply carries a checksum it must match. None, with why, on any fault.
    static std::optional<std::string> Decode(std::string_view data, std::optional<uint32_t> checksum,
                                             std::string* why = nullptr);

    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);
    static std::string Deflate(std::string_view bytes);
    static std::optional<std::string> Inflate(std::string_view zlibStream, size_t maxBytes);
};
