#pragma once
// CRC-32 (the zlib / IEEE 802.3 one) that goes with the cloud copy of the saved game.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class GenerateCheckSum {
public:
    static uint32_t ComputeChecksum(std::span<const uint8_t> bytes);
    static uint32_t ComputeChecksum(std::string_view text);
    // The checksum's four bytes, least significant first.
    static std::array<uint8_t, 4> ComputeChecksumBytes(std::span<const uint8_t> bytes);
    // Rebuilds the lookup table.
    static void Crc32();

private:
    static std::array<uint32_t, 256> table;
};
