#include "platform/socketio/engine_io_packet.h"
#include "platform/socketio/socket_io_packet.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ondrel {
namespace {

using json = nlohmann::ordered_json;
using Type = SocketIoPacket::Type;

SocketIoPacket packet(Type type, std::string nsp, std::optional<std::uint64_t> id,
                      std::optional<json> data, int attachments = 0)
{
    SocketIoPacket p;
    p.type = type;
    p.nsp = std::move(nsp);
    p.id = id;
    p.data = std::move(data);
    p.attachments = attachments;
    return p;
}

TEST(EngineIoPacketTest, EncodesAndDecodesEveryType)
{
    const std::vector<std::pair<std::string, EngineIoPacket>> cases = {
        {R"(0{"sid":"a"})", {EngineIoPacket::Type::open, R"({"sid":"a"})"}},
        {"1", {EngineIoPacket::Type::close, ""}},
        {"2", {EngineIoPacket::Type::ping, ""}},
        {"3probe", {EngineIoPacket::Type::pong, "probe"}},
        {"42[\"é\"]", {EngineIoPacket::Type::message, "2[\"é\"]"}},
        {"5", {EngineIoPacket::Type::upgrade, ""}},
        {"6", {EngineIoPacket::Type::noop, ""}},
    };
    for (const auto& [frame, expected] : cases) {
        EXPECT_EQ(EngineIoPacket::decode(frame), expected) << frame;
        EXPECT_EQ(expected.encode(), frame);
    }
    EXPECT_FALSE(EngineIoPacket::decode(""));
    EXPECT_FALSE(EngineIoPacket::decode("7"));
    EXPECT_FALSE(EngineIoPacket::decode("x"));
}

TEST(SocketIoPacketTest, EncodesAndDecodesTheWireForms)
{
    const std::vector<std::pair<std::string, SocketIoPacket>> cases = {
        {"0", packet(Type::connect, "/", {}, {})},
        {R"(0{"token":"t"})", packet(Type::connect, "/", {}, json{{"token", "t"}})},
        {R"(0/admin,{"sid":"x"})", packet(Type::connect, "/admin", {}, json{{"sid", "x"}})},
        {"1", packet(Type::disconnect, "/", {}, {})},
        {"1/admin,", packet(Type::disconnect, "/admin", {}, {})},
        {R"(2["hello",1,2.5,null])",
         packet(Type::event, "/", {}, json::array({"hello", 1, 2.5, nullptr}))},
        {R"(212["hello"])", packet(Type::event, "/", 12, json::array({"hello"}))},
        {R"(2/chat,7["m",{"b":1,"a":2}])",
         packet(Type::event, "/chat", 7, json::array({"m", json{{"b", 1}, {"a", 2}}}))},
        {"30[]", packet(Type::ack, "/", 0, json::array())},
        {R"(318446744073709551615["ok"])",
         packet(Type::ack, "/", 18446744073709551615ull, json::array({"ok"}))},
        {R"(4{"message":"Not authorized"})",
         packet(Type::connectError, "/", {}, json{{"message", "Not authorized"}})},
        {R"(4"refused")", packet(Type::connectError, "/", {}, json("refused"))},
        {R"(51-["file",{"_placeholder":true,"num":0}])",
         packet(Type::binaryEvent, "/", {},
                json::array({"file", json{{"_placeholder", true}, {"num", 0}}}), 1)},
        {R"(62-/a,9[{"_placeholder":true,"num":0}])",
         packet(Type::binaryAck, "/a", 9, json::array({json{{"_placeholder", true}, {"num", 0}}}),
                2)},
    };
    for (const auto& [text, expected] : cases) {
        const auto decoded = SocketIoPacket::decode(text);
        ASSERT_TRUE(decoded) << text << ": " << decoded.error().message.toStdString();
        EXPECT_EQ(*decoded, expected) << text;
        EXPECT_EQ(expected.encode(), text);
    }
}

TEST(SocketIoPacketTest, KeepsMemberOrderAndTellsIntegersFromReals)
{
    const auto decoded = SocketIoPacket::decode(R"(2["e",{"z":1,"a":1.0}])");
    ASSERT_TRUE(decoded);
    const json& arg = (*decoded->data)[1];
    EXPECT_EQ(arg.begin().key(), "z");
    EXPECT_TRUE(arg["z"].is_number_integer());
    EXPECT_TRUE(arg["a"].is_number_float());
    EXPECT_EQ(decoded->encode(), R"(2["e",{"z":1,"a":1.0}])");
}

TEST(SocketIoPacketTest, RefusesMalformedPacketsSayingWhy)
{
    using Kind = SocketIoDecodeError::Kind;
    const std::vector<std::pair<std::string, Kind>> cases = {
        {"", Kind::unknownType},
        {"7", Kind::unknownType},
        {"x[]", Kind::unknownType},
        {"2", Kind::wrongShape},                              // event without data
        {"2[]", Kind::wrongShape},                            // event without a name
        {"2[1]", Kind::wrongShape},                           // name is not a text
        {R"(2{"a":1})", Kind::wrongShape},                    // event data not an array
        {R"(2["a")", Kind::malformedJson},                    // truncated JSON
        {R"(3["no id"])", Kind::wrongShape},                  // ack without id
        {"31", Kind::wrongShape},                             // ack without data
        {R"(31{"a":1})", Kind::wrongShape},                   // ack data not an array
        {R"(0["a"])", Kind::wrongShape},                      // connect data not an object
        {R"(1["a"])", Kind::wrongShape},                      // disconnect with data
        {"4", Kind::wrongShape},                              // connect error without data
        {"5[\"a\"]", Kind::attachmentCount},                  // binary event without a count
        {"5x-[\"a\"]", Kind::attachmentCount},                // malformed attachment count
        {"218446744073709551616[\"a\"]", Kind::idOutOfRange}, // id past 64 bits
    };
    for (const auto& [text, kind] : cases) {
        const auto decoded = SocketIoPacket::decode(text);
        ASSERT_FALSE(decoded) << text;
        EXPECT_EQ(decoded.error().kind, kind) << text;
        EXPECT_FALSE(decoded.error().message.isEmpty()) << text;
    }
}

TEST(SocketIoPacketTest, RefusesDataNestedTooDeeply)
{
    const auto nested = [](int depth) {
        return "2[\"e\"," + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "]";
    };
    EXPECT_TRUE(SocketIoPacket::decode(nested(SocketIoPacket::maxJsonDepth)));
    const auto tooDeep = SocketIoPacket::decode(nested(SocketIoPacket::maxJsonDepth + 1));
    ASSERT_FALSE(tooDeep);
    EXPECT_EQ(tooDeep.error().kind, SocketIoDecodeError::Kind::tooDeep);
    // Brackets inside texts do not count.
    EXPECT_TRUE(SocketIoPacket::decode("2[\"e\",\"" + std::string(1000, '[') + "\\\"\"]"));
}

// Data from outside is read in linear time, and reads as the ordered type's own parser reads it:
// member order kept, a repeated key in its first place with its last value, below and above the
// size where the reader starts indexing keys.
TEST(SocketIoPacketTest, ManyKeysAndRepeatedKeysReadAsTheOrderedParserReadsThem)
{
    std::string many = "{";
    for (int i = 0; i < 5'000; ++i) {
        many += (i ? ",\"k" : "\"k") + std::to_string(4'999 - i) + "\":[" + std::to_string(i) + "]";
    }
    many += R"(,"k17":"again","k4999":{"b":1,"a":2,"b":3}})";
    const std::vector<std::string> datas = {
        many,
        R"({"b":1,"a":2,"b":{"x":[1]}})",
        R"([{"a":1,"a":2},{"a":3}])",
    };
    for (const std::string& data : datas) {
        SCOPED_TRACE(data.substr(0, 40));
        const auto decoded = SocketIoPacket::decode("2[\"e\"," + data + "]");
        ASSERT_TRUE(decoded);
        const json expected = json::parse(data);
        EXPECT_EQ((*decoded->data)[1], expected);
        EXPECT_EQ((*decoded->data)[1].dump(), expected.dump());
    }
}

} // namespace
} // namespace ondrel
