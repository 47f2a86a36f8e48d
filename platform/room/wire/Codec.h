#pragma once
// The binary form of a Value on the wire: one tag byte (the kind) and a little-endian payload, so
// widths and float/double survive the trip. Decoding never trusts the input: every length is
// checked against the bytes left and against the limits below.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

namespace engine::room {

struct CodecLimits {
    size_t maxString = 1024;       // bytes of one string (map keys included)
    size_t maxEntries = 4096;      // entries of one array or map
    size_t maxBytes = 16 * 1024;   // one raw byte block
    int maxDepth = 5;              // nesting of containers, the message body counting as one
};

class ByteWriter {
public:
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v) { raw(&v, 2); }
    void u32(uint32_t v) { raw(&v, 4); }
    void u64(uint64_t v) { raw(&v, 8); }
    void f32(float v) { raw(&v, 4); }
    void f64(double v) { raw(&v, 8); }
    void raw(const void* p, size_t n);
    void value(const engine::Value& v);
    std::vector<uint8_t> out;
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size, CodecLimits limits = {}) : p_(data), end_(data + size), limits_(limits) {}
    bool u8(uint8_t& v) { return raw(&v, 1); }
    bool u16(uint16_t& v) { return raw(&v, 2); }
    bool u32(uint32_t& v) { return raw(&v, 4); }
    bool u64(uint64_t& v) { return raw(&v, 8); }
    bool f32(float& v) { return raw(&v, 4); }
    bool f64(double& v) { return raw(&v, 8); }
    bool raw(void* dst, size_t n);
    // Reads one value; false (with error()) on truncated, oversized or unknown input.
    bool value(engine::Value& v, int depth = 1);
    size_t left() const { return static_cast<size_t>(end_ - p_); }
    const std::string& error() const { return error_; }

private:
    bool fail(std::string why);
    bool string(std::string& s);
    const uint8_t* p_;
    const uint8_t* end_;
    CodecLimits limits_;
    std::string error_;
};

std::vector<uint8_t> encodeValue(const engine::Value& v);
// The whole buffer must be exactly one value.
std::optional<engine::Value> decodeValue(const uint8_t* data, size_t size, std::string* error = nullptr,
                                         CodecLimits limits = {});

}  // namespace engine::room
