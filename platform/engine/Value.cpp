/*
 * Reads, prints and compares tagged values by switching on their kind. Printing and comparing
 * descend into arrays and maps by calling themselves on the elements, so nested values are covered
 * to their full depth.
 */
#include "platform/engine/Value.h"

#include <sstream>

namespace engine {

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Bool: return asBool() ? 1 : 0;
        case Kind::Byte: return asByte();
        case Kind::Int: return asInt();
        // Beyond 2^53 a double cannot hold each whole number, so large longs may be rounded.
        case Kind::Long: return static_cast<double>(asLong());
        case Kind::Float: return asFloat();
        case Kind::Double: return asDouble();
        default: return 0;
    }
}

const char* Value::kindName(Kind k) {
    // Indexed by the enum's number, so the names must stay in the order of Kind, and a new kind
    // needs its name at the same place.
    static const char* names[] = {"null", "bool", "byte", "int", "long", "float", "double",
                                  "string", "vec2", "vec3", "array", "map", "bytes", "intmap"};
    return names[static_cast<int>(k)];
}

std::string Value::describe() const {
    std::ostringstream o;
    switch (kind()) {
        case Kind::Null: o << "null"; break;
        case Kind::Bool: o << (asBool() ? "true" : "false"); break;
        // Without the cast the byte would print as a character: 65 must read 65b, not Ab.
        case Kind::Byte: o << static_cast<int>(asByte()) << "b"; break;
        case Kind::Int: o << asInt(); break;
        case Kind::Long: o << asLong() << "L"; break;
        case Kind::Float: o << asFloat() << "f"; break;
        case Kind::Double: o << asDouble() << "d"; break;
        case Kind::String: o << '"' << asString() << '"'; break;
        case Kind::Vec2: o << "(" << asVec2().x << ", " << asVec2().y << ")"; break;
        case Kind::Vec3: o << "(" << asVec3().x << ", " << asVec3().y << ", " << asVec3().z << ")"; break;
        case Kind::Array: {
            o << "[";
            bool first = true;
            for (auto& e : asArray()) { o << (first ? "" : ", ") << e.describe(); first = false; }
            o << "]";
            break;
        }
        case Kind::Map: {
            o << "{";
            bool first = true;
            // Keys come out in sorted order, as std::map keeps them: byte 1 under a and float 2
            // under b read {a: 1b, b: 2f}.
            for (auto& [k, e] : asMap()) { o << (first ? "" : ", ") << k << ": " << e.describe(); first = false; }
            o << "}";
            break;
        }
        case Kind::Bytes: o << "<" << asBytes().size() << " bytes>"; break;
        case Kind::IntMap: {
            o << "{";
            bool first = true;
            for (auto& [k, e] : asIntMap()) { o << (first ? "" : ", ") << k << ": " << e.describe(); first = false; }
            o << "}";
            break;
        }
    }
    return o.str();
}

bool Value::operator==(const Value& o) const {
    // No conversion between kinds: an int 1 and a long 1 are unequal.
    if (kind() != o.kind()) return false;
    switch (kind()) {
        // Containers sit behind shared pointers, and comparing v_ itself would compare addresses.
        // Two separate arrays with equal elements must be equal, so the contents are compared.
        case Kind::Array: return asArray() == o.asArray();
        case Kind::Map: return asMap() == o.asMap();
        case Kind::Bytes: return asBytes() == o.asBytes();
        case Kind::IntMap: return asIntMap() == o.asIntMap();
        default: return v_ == o.v_;
    }
}

}  // namespace engine
