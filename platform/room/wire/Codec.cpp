/*
 * Turns Value trees into bytes and rebuilds them from input that may be malformed. ByteWriter
 * appends to its out vector, while ByteReader advances p_ towards end_ over a buffer it does not
 * own. Both recurse through value() for containers, and their two switches must agree on payload
 * layout and order for a value to survive the trip. A read failure passes up the recursion as
 * false, with its reason kept in error_. encodeValue and decodeValue wrap the pair for callers
 * that hold one whole value.
 */
#include "platform/room/wire/Codec.h"

#include <cstring>

namespace engine::room {

using engine::Value;
using Kind = Value::Kind;

// The numeric helpers pass their variables' own memory here, so the byte order written is the
// host's.
void ByteWriter::raw(const void* p, size_t n) {
    auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}

// Applies no limits: a value beyond the reader's CodecLimits still encodes, and is refused only
// when read back.
void ByteWriter::value(const Value& v) {
    u8(static_cast<uint8_t>(v.kind()));
    // Adds no tag, so "ab" takes 6 bytes as a map key and 7 as a string value.
    auto str = [this](const std::string& s) { u32(static_cast<uint32_t>(s.size())); raw(s.data(), s.size()); };
    switch (v.kind()) {
        case Kind::Null: break;
        case Kind::Bool: u8(v.asBool() ? 1 : 0); break;
        case Kind::Byte: u8(v.asByte()); break;
        // The cast keeps the bit pattern: -1 goes out as four ff bytes, and the reader's cast to
        // int32_t restores it.
        case Kind::Int: u32(static_cast<uint32_t>(v.asInt())); break;
        case Kind::Long: u64(static_cast<uint64_t>(v.asLong())); break;
        case Kind::Float: f32(v.asFloat()); break;
        case Kind::Double: f64(v.asDouble()); break;
        case Kind::String: str(v.asString()); break;
        case Kind::Vec2: f32(v.asVec2().x); f32(v.asVec2().y); break;
        case Kind::Vec3: f32(v.asVec3().x); f32(v.asVec3().y); f32(v.asVec3().z); break;
        case Kind::Array:
            u32(static_cast<uint32_t>(v.asArray().size()));
            for (auto& e : v.asArray()) value(e);
            break;
        case Kind::Map:
            u32(static_cast<uint32_t>(v.asMap().size()));
            for (auto& [k, e] : v.asMap()) { str(k); value(e); }
            break;
        case Kind::Bytes: u32(static_cast<uint32_t>(v.asBytes().size())); raw(v.asBytes().data(), v.asBytes().size()); break;
        case Kind::IntMap:
            u32(static_cast<uint32_t>(v.asIntMap().size()));
            for (auto& [k, e] : v.asIntMap()) { u32(static_cast<uint32_t>(k)); value(e); }
            break;
    }
}

// Keeps the first reason and returns false, so a check can fail and return in one statement.
bool ByteReader::fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
}

// Checks before copying, so a short read leaves both dst and the position unchanged.
bool ByteReader::raw(void* dst, size_t n) {
    if (left() < n) return fail("truncated");
    std::memcpy(dst, p_, n);
    p_ += n;
    return true;
}

bool ByteReader::string(std::string& s) {
    uint32_t n = 0;
    if (!u32(n)) return false;
    // Tested before the bytes left, so an oversized length is reported as such even when the
    // buffer is short too.
    if (n > limits_.maxString) return fail("string of " + std::to_string(n) + " bytes");
    if (left() < n) return fail("truncated");
    s.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return true;
}

// Assigns v only on success; after a failure v is unchanged, but the position may already have
// moved.
bool ByteReader::value(Value& v, int depth) {
    uint8_t tag = 0;
    if (!u8(tag)) return false;
    auto container = [&](uint32_t& n) {
        // Depth starts at 1, so with maxDepth 5 five nested containers pass and a sixth, at depth
        // 6, fails. Scalars are not checked. This bounds the recursion.
        if (depth > limits_.maxDepth) return fail("nested too deeply");
        if (!u32(n)) return false;
        if (n > limits_.maxEntries) return fail("container of " + std::to_string(n) + " entries");
        // Every entry takes at least one byte, so a count larger than what is left is a lie.
        if (n > left()) return fail("truncated");
        return true;
    };
    switch (static_cast<Kind>(tag)) {
        case Kind::Null: v = Value(); return true;
        case Kind::Bool: {
            uint8_t b;
            if (!u8(b)) return false;
            // Refusing other values gives each bool a single encoding.
            if (b > 1) return fail("bad bool");
            v = Value(b == 1);
            return true;
        }
        case Kind::Byte: { uint8_t b; if (!u8(b)) return false; v = Value(b); return true; }
        case Kind::Int: { uint32_t x; if (!u32(x)) return false; v = Value(static_cast<int32_t>(x)); return true; }
        case Kind::Long: { uint64_t x; if (!u64(x)) return false; v = Value(static_cast<int64_t>(x)); return true; }
        case Kind::Float: { float x; if (!f32(x)) return false; v = Value(x); return true; }
        case Kind::Double: { double x; if (!f64(x)) return false; v = Value(x); return true; }
        case Kind::String: { std::string s; if (!string(s)) return false; v = Value(std::move(s)); return true; }
        case Kind::Vec2: { Vec2 a; if (!f32(a.x) || !f32(a.y)) return false; v = Value(a); return true; }
        case Kind::Vec3: { Vec3 a; if (!f32(a.x) || !f32(a.y) || !f32(a.z)) return false; v = Value(a); return true; }
        case Kind::Array: {
            uint32_t n;
            if (!container(n)) return false;
            engine::ValueArray a;
            // container() has already capped n by maxEntries and the bytes left, so a forged count
            // cannot force a huge allocation.
            a.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                Value e;
                if (!value(e, depth + 1)) return false;
                a.push_back(std::move(e));
            }
            v = Value(std::move(a));
            return true;
        }
        case Kind::Map: {
            uint32_t n;
            if (!container(n)) return false;
            engine::ValueMap m;
            for (uint32_t i = 0; i < n; ++i) {
                std::string k;
                Value e;
                if (!string(k) || !value(e, depth + 1)) return false;
                // emplace would silently keep the first entry; a repeated key fails the whole
                // value instead.
                if (!m.emplace(std::move(k), std::move(e)).second) return fail("duplicate key");
            }
            v = Value(std::move(m));
            return true;
        }
        case Kind::Bytes: {
            uint32_t n;
            if (!u32(n)) return false;
            if (n > limits_.maxBytes) return fail("byte block of " + std::to_string(n));
            if (left() < n) return fail("truncated");
            v = Value(std::vector<uint8_t>(p_, p_ + n));
            p_ += n;
            return true;
        }
        case Kind::IntMap: {
            uint32_t n;
            if (!container(n)) return false;
            engine::ValueIntMap m;
            for (uint32_t i = 0; i < n; ++i) {
                uint32_t k;
                Value e;
                if (!u32(k) || !value(e, depth + 1)) return false;
                if (!m.emplace(static_cast<int32_t>(k), std::move(e)).second) return fail("duplicate key");
            }
            v = Value(std::move(m));
            return true;
        }
    }
    // Reached only when the tag matches no kind, as each case returns.
    return fail("unknown value tag " + std::to_string(tag));
}

std::vector<uint8_t> encodeValue(const Value& v) {
    ByteWriter w;
    w.value(v);
    // A member of a local is not moved implicitly; without std::move the buffer would be copied.
    return std::move(w.out);
}

std::optional<Value> decodeValue(const uint8_t* data, size_t size, std::string* error, CodecLimits limits) {
    ByteReader r(data, size, limits);
    Value v;
    if (!r.value(v)) {
        if (error) *error = r.error();
        return std::nullopt;
    }
    // A Null tag followed by one stray byte reads well but is rejected here. The reader has
    // recorded no error, so the message is built on the spot.
    if (r.left() != 0) {
        if (error) *error = std::to_string(r.left()) + " bytes after the value";
        return std::nullopt;
    }
    return v;
}

}  // namespace engine::room
