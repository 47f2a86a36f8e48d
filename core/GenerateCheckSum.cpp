/*
 * Computes a table-driven CRC-32, with the text and byte-array forms resting on the span overload.
 */
#include "core/GenerateCheckSum.h"

std::array<uint32_t, 256> GenerateCheckSum::table{};

void GenerateCheckSum::Crc32() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t a = i;
        // Works from the lowest bit up, which is why the polynomial is in its reflected form.
        for (int k = 0; k < 8; ++k) a = (a & 1u) ? (0xEDB88320u ^ (a >> 1)) : (a >> 1);
        table[i] = a;
    }
}

uint32_t GenerateCheckSum::ComputeChecksum(std::span<const uint8_t> bytes) {
    // Filling the table on each call means callers need no setup step.
    Crc32();
    // Starting from all ones and inverting at the end makes empty input give 0.
    uint32_t h = 0xFFFFFFFFu;
    for (uint8_t b : bytes) h = table[(b ^ h) & 0xFFu] ^ (h >> 8);
    return ~h;
}

uint32_t GenerateCheckSum::ComputeChecksum(std::string_view text) {
    return ComputeChecksum(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::array<uint8_t, 4> GenerateCheckSum::ComputeChecksumBytes(std::span<const uint8_t> bytes) {
    uint32_t c = ComputeChecksum(bytes);
    return {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
            static_cast<uint8_t>(c >> 24)};
}
