/*
 * Defines a value that holds one of fourteen kinds, and a compile-time table linking C++ types to
 * those kinds. The constructor chosen by the argument's type sets the kind, kind() reads it back
 * from the variant's index, and the as... accessors return the content without converting it.
 * Small values and strings are stored inside the value, while arrays, maps and byte blocks sit
 * behind shared pointers. Code that has a C++ type rather than a kind goes through ValueKindOf,
 * whose get calls the matching accessor.
 */
#pragma once
// A tagged value as it travels between peers and through remote calls: the kind is kept
// exactly (a float stays a float, an int32 stays an int32, an empty entry stays empty).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// Declared early because the container aliases name Value before it is complete, and Value in turn
// stores those containers.
class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueIntMap = std::map<int32_t, Value>;

class Value {
public:
    // The order must match the alternatives of v_ one for one, since kind() casts the variant's
    // index. Insert a kind in both places and in the names used by kindName.
    enum class Kind : uint8_t { Null, Bool, Byte, Int, Long, Float, Double, String, Vec2, Vec3, Array, Map, Bytes, IntMap };

    // The variant starts on its first alternative, monostate, which is Null.
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : v_(v) {}
    Value(uint8_t v) : v_(v) {}
    Value(int32_t v) : v_(v) {}
    Value(int64_t v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(v) {}
    // Without this overload a text literal would turn into a bool, because pointer to bool is a
    // built-in conversion and wins over std::string. The pointer must not be null.
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}
    // The container is moved into a shared block, so copying a Value copies a pointer and not the
    // elements. The copies see the same container, which the accessors hand out as const.
    Value(ValueArray v) : v_(std::make_shared<ValueArray>(std::move(v))) {}
    Value(ValueMap v) : v_(std::make_shared<ValueMap>(std::move(v))) {}
    Value(std::vector<uint8_t> v) : v_(std::make_shared<std::vector<uint8_t>>(std::move(v))) {}
    Value(ValueIntMap v) : v_(std::make_shared<ValueIntMap>(std::move(v))) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool is(Kind k) const { return kind() == k; }

    // The accessors want the exact kind: asInt on a Long throws std::bad_variant_access. Check
    // is() or kind() first, or use toNumber for any number.
    bool asBool() const { return std::get<bool>(v_); }
    uint8_t asByte() const { return std::get<uint8_t>(v_); }
    int32_t asInt() const { return std::get<int32_t>(v_); }
    int64_t asLong() const { return std::get<int64_t>(v_); }
    float asFloat() const { return std::get<float>(v_); }
    double asDouble() const { return std::get<double>(v_); }
    // The reference points into this value and ends when the value is destroyed or assigned anew.
    const std::string& asString() const { return std::get<std::string>(v_); }
    Vec2 asVec2() const { return std::get<Vec2>(v_); }
    Vec3 asVec3() const { return std::get<Vec3>(v_); }
    // The reference is good while some Value still shares the container. A Value that was moved
    // from keeps its kind but has an empty pointer, so assign to it before reading it again.
    const ValueArray& asArray() const { return *std::get<std::shared_ptr<ValueArray>>(v_); }
    const ValueMap& asMap() const { return *std::get<std::shared_ptr<ValueMap>>(v_); }
    const std::vector<uint8_t>& asBytes() const { return *std::get<std::shared_ptr<std::vector<uint8_t>>>(v_); }
    const ValueIntMap& asIntMap() const { return *std::get<std::shared_ptr<ValueIntMap>>(v_); }

    // Any numeric kind read as a number; 0 for the rest.
    double toNumber() const;
    std::string describe() const;
    static const char* kindName(Kind k);

    bool operator==(const Value& o) const;

private:
    // Shared pointers also let the type contain itself, since a Value cannot hold another Value
    // directly.
    std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, double, std::string, Vec2, Vec3,
                 std::shared_ptr<ValueArray>, std::shared_ptr<ValueMap>, std::shared_ptr<std::vector<uint8_t>>,
                 std::shared_ptr<ValueIntMap>>
        v_;
};

// Maps a C++ argument type to the value kind it is sent as, for remote-call tables.
template <class T> struct ValueKindOf;
// The general template has no body, so a type without an entry fails to compile. get does not test
// the kind; compare kind with the value's own first, or a mismatch throws.
template <> struct ValueKindOf<bool> { static constexpr Value::Kind kind = Value::Kind::Bool; static bool get(const Value& v) { return v.asBool(); } };
template <> struct ValueKindOf<uint8_t> { static constexpr Value::Kind kind = Value::Kind::Byte; static uint8_t get(const Value& v) { return v.asByte(); } };
template <> struct ValueKindOf<int32_t> { static constexpr Value::Kind kind = Value::Kind::Int; static int32_t get(const Value& v) { return v.asInt(); } };
template <> struct ValueKindOf<int64_t> { static constexpr Value::Kind kind = Value::Kind::Long; static int64_t get(const Value& v) { return v.asLong(); } };
template <> struct ValueKindOf<float> { static constexpr Value::Kind kind = Value::Kind::Float; static float get(const Value& v) { return v.asFloat(); } };
template <> struct ValueKindOf<double> { static constexpr Value::Kind kind = Value::Kind::Double; static double get(const Value& v) { return v.asDouble(); } };
// Strings and containers come back by reference, so the source value must outlive the use of the
// result.
template <> struct ValueKindOf<std::string> { static constexpr Value::Kind kind = Value::Kind::String; static const std::string& get(const Value& v) { return v.asString(); } };
template <> struct ValueKindOf<Vec2> { static constexpr Value::Kind kind = Value::Kind::Vec2; static Vec2 get(const Value& v) { return v.asVec2(); } };
template <> struct ValueKindOf<Vec3> { static constexpr Value::Kind kind = Value::Kind::Vec3; static Vec3 get(const Value& v) { return v.asVec3(); } };
template <> struct ValueKindOf<ValueArray> { static constexpr Value::Kind kind = Value::Kind::Array; static const ValueArray& get(const Value& v) { return v.asArray(); } };
template <> struct ValueKindOf<ValueMap> { static constexpr Value::Kind kind = Value::Kind::Map; static const ValueMap& get(const Value& v) { return v.asMap(); } };
template <> struct ValueKindOf<ValueIntMap> { static constexpr Value::Kind kind = Value::Kind::IntMap; static const ValueIntMap& get(const Value& v) { return v.asIntMap(); } };
// A parameter of type Value takes whatever kind arrives, as get returns it untouched. Null is
// therefore a marker here, and code comparing kinds must not read it as a demand for a null value.
template <> struct ValueKindOf<Value> { static constexpr Value::Kind kind = Value::Kind::Null; static const Value& get(const Value& v) { return v; } };

}  // namespace engine
