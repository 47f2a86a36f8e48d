/*
 * Round-trips values and messages through the room wire codec, then feeds it broken bytes.
 * Encoding a value and decoding it must return the same kind and content, while malformed input
 * must come back empty, with a reason in the optional string argument. Messages add a type byte
 * and a set of named fields, which decoding checks against the type. The tests share no state and
 * need no transport.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/room/wire/Codec.h"
#include "platform/room/wire/Message.h"

using namespace engine::room;
using engine::Value;
using engine::ValueArray;
using engine::ValueMap;
using Kind = Value::Kind;

TEST(RoomCodec, EveryKindSurvivesWithItsExactType) {
    // Numbers come in neighbouring types on purpose: 0.1f widened to double is about 0.1000000015,
    // not 0.1, so a codec that merged float and double would show. The value 1 << 40 does not fit
    // in 32 bits. Nulls appear both alone and inside an array.
    const std::vector<Value> cases = {
        Value(),
        Value(true),
        Value(uint8_t(7)),
        Value(int32_t(-5)),
        Value(int64_t(1) << 40),
        Value(0.1f),
        Value(0.1),
        Value("Enemy"),
        Value(engine::Vec2{1.5f, -2}),
        Value(engine::Vec3{1, 2, 3}),
        Value(ValueArray{Value(1.25f), Value(2.5), Value(), Value()}),
        Value(ValueMap{{"cup", Value(int64_t(120))}, {"version", Value(int32_t(1))}, {"friend", Value(int32_t(0))}}),
        Value(std::vector<uint8_t>{0, 1, 255}),
        Value(engine::ValueIntMap{{1001, Value(true)}, {2003, Value(false)}}),
    };
    for (auto& v : cases) {
        auto bytes = encodeValue(v);
        auto back = decodeValue(bytes.data(), bytes.size());
        ASSERT_TRUE(back) << v.describe();
        EXPECT_EQ(back->kind(), v.kind()) << v.describe();
        EXPECT_TRUE(*back == v) << v.describe() << " came back as " << back->describe();
    }
    // A float is not silently a double and back: the bit pattern is kept.
    auto bytes = encodeValue(Value(0.1f));
    EXPECT_EQ(decodeValue(bytes.data(), bytes.size())->asFloat(), 0.1f);
}

TEST(RoomCodec, HostileInputIsRefusedWithAReason) {
    // Eight wraps around an empty array give nine nested levels. The encoder writes them without
    // complaint; the limit is enforced when decoding.
    auto deep = Value(ValueArray{});
    for (int i = 0; i < 8; ++i) deep = Value(ValueArray{deep});
    auto deepBytes = encodeValue(deep);
    auto longString = encodeValue(Value(std::string(2000, 'x')));
    // Also the input for the truncation loop at the end. Its count promises two elements, so even
    // a cut falling exactly between them must fail; the cuts run from zero bytes to one short of
    // the whole.
    auto full = encodeValue(Value(ValueArray{Value(1), Value("abc")}));
    // The four count bytes are little-endian: ff ff ff 7f reads as 2147483647 elements, with no
    // element following. The decoder has to refuse the count rather than believe it.
    std::vector<uint8_t> hugeCount = {static_cast<uint8_t>(Kind::Array), 0xff, 0xff, 0xff, 0x7f};
    std::vector<uint8_t> badTag = {200};
    std::vector<uint8_t> badBool = {static_cast<uint8_t>(Kind::Bool), 2};
    std::vector<uint8_t> trailing = encodeValue(Value(1));
    trailing.push_back(0);
    ValueMap dup;
    // Written by hand, byte by byte: the map tag, a count of 2, then twice a key length of 1, the
    // key 'a' and a value tag of 0.
    auto dupBytes = std::vector<uint8_t>{static_cast<uint8_t>(Kind::Map), 2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 1, 0, 0, 0, 'a', 0};

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"too deep", deepBytes}, {"long string", longString}, {"count beyond the data", hugeCount},
                 {"unknown tag", badTag},  {"bool not 0/1", badBool},   {"trailing bytes", trailing},
                 {"duplicate key", dupBytes}};
    for (auto& c : cases) {
        std::string why;
        EXPECT_FALSE(decodeValue(c.bytes.data(), c.bytes.size(), &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // Every truncation of a good value fails cleanly.
    for (size_t n = 0; n < full.size(); ++n) EXPECT_FALSE(decodeValue(full.data(), n)) << "cut at " << n;
}

TEST(RoomCodec, MessagesRoundTripAndUnknownTypesAreRejected) {
    Message m(MsgType::Rpc);
    m.set("view", int32_t(1001)).set("method", "reduceHealthRPC").set("args", ValueArray{Value(12.5f)});
    auto bytes = encodeMessage(m);
    auto back = decodeMessage(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, MsgType::Rpc);
    EXPECT_EQ(back->integer("view"), 1001);
    EXPECT_EQ(back->array("args")->at(0).kind(), Kind::Float);
    // Typed reads never turn a bool into a number or a number into a string.
    Message t(MsgType::Hello);
    // This message is never encoded, so only the typed reads are tested. An int64 reads as an
    // integer, and 2.5 is exact in both float and double, so the widened value compares equal.
    t.set("flag", true).set("n", int64_t(3)).set("f", 2.5f);
    EXPECT_FALSE(t.integer("flag"));
    EXPECT_EQ(t.integer("n"), 3);
    EXPECT_EQ(t.number("f"), 2.5);
    EXPECT_EQ(t.string("n"), nullptr);

    // The first byte carries the message type. The body stays valid, so the type alone causes the
    // refusal.
    bytes[0] = 250;
    std::string why;
    EXPECT_FALSE(decodeMessage(bytes.data(), bytes.size(), &why));
    EXPECT_NE(why.find("unknown message type"), std::string::npos);
    std::vector<uint8_t> big(MaxPacketBytes + 1, 0);
    EXPECT_FALSE(decodeMessage(big.data(), big.size()));
}

// Each type's fields are declared once and checked on decoding, in both directions.
TEST(RoomCodec, BodiesAreCheckedAgainstTheirTypesFields) {
    // One byte over the limit, the smallest name that must fail; the data case below likewise uses
    // one element too many.
    const std::string longName(MaxNameBytes + 1, 'n');
    struct Case {
        const char* name;
        Message m;
        const char* fault;  // nullptr: decodes
    } cases[] = {
        {"rpc", Message(MsgType::Rpc).set("view", int64_t(1001)).set("method", "m").set("args", ValueArray{}), nullptr},
        {"relayed rpc", Message(MsgType::Rpc).set("view", int32_t(1001)).set("method", "m").set("args", ValueArray{})
                            .set("sender", int32_t(2)).set("st", 1.5f), nullptr},
        {"unknown field", Message(MsgType::Destroy).set("view", int32_t(1)).set("extra", true), "unknown field extra"},
        {"wrong kind", Message(MsgType::Destroy).set("view", "1"), "field view of the wrong kind"},
        {"missing field", Message(MsgType::Rpc).set("view", int32_t(1)).set("args", ValueArray{}), "no field method"},
        {"long name", Message(MsgType::JoinRoom).set("name", longName), "field name over 64"},
        {"too much data", Message(MsgType::Instantiate).set("view", int32_t(1001)).set("tpl", "Hero")
                              .set("data", ValueArray(MaxInstData + 1, Value(1))), "field data over 16"},
        {"empty body", Message(MsgType::LobbyJoined), nullptr},
        {"body where none belongs", Message(MsgType::LeftRoom).set("x", 1), "unknown field x"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = encodeMessage(c.m);
        std::string why;
        std::optional<MsgType> type;
        // Encoding does not check fields, which is how the faulty bodies get this far. The type is
        // reported through its own argument, so a caller can name the message it refused.
        auto back = decodeMessage(bytes.data(), bytes.size(), &why, &type);
        EXPECT_EQ(type, c.m.type);  // known even when the body is refused
        if (!c.fault) {
            EXPECT_TRUE(back) << why;
        } else {
            EXPECT_FALSE(back);
            EXPECT_NE(why.find(c.fault), std::string::npos) << why;
        }
    }
}
