#include "platform/channels/standard_method_codec.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace ondrel::channels {
namespace {

using Kind = CodecError::Kind;

// "07 05" + text("hello"): the golden bytes, written as docs/channels.md shows them.
ByteBuffer hex(std::string_view digits)
{
    ByteBuffer bytes;
    std::string pair;
    for (char c : digits) {
        if (c == ' ') {
            continue;
        }
        pair.push_back(c);
        if (pair.size() == 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
            pair.clear();
        }
    }
    return bytes;
}

ByteBuffer text(std::string_view s)
{
    return ByteBuffer(s.begin(), s.end());
}

ByteBuffer operator+(ByteBuffer a, const ByteBuffer& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ByteBuffer repeat(const ByteBuffer& piece, int times)
{
    ByteBuffer out;
    for (int i = 0; i < times; ++i) {
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

std::string dump(const ByteBuffer& bytes)
{
    std::string out;
    char cell[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(cell, sizeof cell, "%02x ", b);
        out += cell;
    }
    return out;
}

// Decodes from a heap block of exactly the message's size, so AddressSanitizer sees any read
// beyond the end.
template <typename Decode> auto decodeExact(const ByteBuffer& bytes, Decode decode)
{
    auto block = std::make_unique<std::uint8_t[]>(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(block.get(), bytes.data(), bytes.size());
    }
    return decode(ByteView(block.get(), bytes.size()));
}

struct Golden
{
    const char* name;
    ChannelValue value;
    ByteBuffer bytes;
};

double nan()
{
    return std::numeric_limits<double>::quiet_NaN();
}

std::vector<Golden> goldenValues()
{
    return {
        {"null", ChannelValue(), hex("00")},
        {"true", ChannelValue(true), hex("01")},
        {"false", ChannelValue(false), hex("02")},
        {"int32 zero", ChannelValue(std::int32_t{0}), hex("03 00000000")},
        {"int32 -1", ChannelValue(std::int32_t{-1}), hex("03 ffffffff")},
        {"int32 max", ChannelValue(std::numeric_limits<std::int32_t>::max()), hex("03 ffffff7f")},
        {"int32 min", ChannelValue(std::numeric_limits<std::int32_t>::min()), hex("03 00000080")},
        {"int64 one past int32", ChannelValue(std::int64_t{2147483648}),
         hex("04 0000008000000000")},
        {"int64 one below int32", ChannelValue(std::int64_t{-2147483649}),
         hex("04 ffffff7fffffffff")},
        {"int64 max", ChannelValue(std::numeric_limits<std::int64_t>::max()),
         hex("04 ffffffffffffff7f")},
        {"int64 min", ChannelValue(std::numeric_limits<std::int64_t>::min()),
         hex("04 0000000000000080")},
        // A double starts at a multiple of 8 from the start of the message.
        {"float64 1.5", ChannelValue(1.5), hex("06 00000000000000 000000000000f83f")},
        {"float64 -0.0", ChannelValue(-0.0), hex("06 00000000000000 0000000000000080")},
        {"float64 NaN", ChannelValue(nan()), hex("06 00000000000000 000000000000f87f")},
        {"float64 infinity", ChannelValue(std::numeric_limits<double>::infinity()),
         hex("06 00000000000000 000000000000f07f")},
        {"empty text", ChannelValue(""), hex("07 00")},
        {"text", ChannelValue("hello"), hex("07 05") + text("hello")},
        {"non-ASCII text", ChannelValue("Grüße 🎙"),
         hex("07 0c 47 72 c3bc c39f 65 20 f09f8e99")},
        {"empty bytes", ChannelValue(ChannelValue::Bytes{}), hex("08 00")},
        {"bytes", ChannelValue(ChannelValue::Bytes{0x00, 0xff, 0x07}), hex("08 03 00ff07")},
        {"int32 array", ChannelValue(std::vector<std::int32_t>{1, -1}),
         hex("09 02 0000 01000000 ffffffff")},
        {"empty int32 array", ChannelValue(std::vector<std::int32_t>{}), hex("09 00 0000")},
        {"int64 array", ChannelValue(std::vector<std::int64_t>{1}),
         hex("0a 01 000000000000 0100000000000000")},
        {"float64 array", ChannelValue(std::vector<double>{-0.0, 1.5}),
         hex("0b 02 000000000000 0000000000000080 000000000000f83f")},
        {"empty float64 array", ChannelValue(std::vector<double>{}), hex("0b 00 000000000000")},
        {"empty list", ChannelValue(ChannelValue::List{}), hex("0c 00")},
        {"empty map", ChannelValue(ChannelMap{}), hex("0d 00")},
        // The padding of a double inside a list counts from the start of the message too.
        {"list with a double", ChannelValue(ChannelValue::List{ChannelValue(1.5)}),
         hex("0c 01 06 0000000000 000000000000f83f")},
        {"nested containers",
         ChannelValue(
             ChannelValue::List{ChannelValue(), ChannelValue(ChannelValue::List{}),
                                ChannelValue(ChannelMap{{"a", ChannelValue(std::int32_t{1})}})}),
         hex("0c 03 00 0c00 0d01 0701 61 03 01000000")},
        {"map in insertion order",
         ChannelValue(ChannelMap{{"tooltip", ChannelValue("Ondrel")},
                                 {"n", ChannelValue(ChannelValue::List{ChannelValue(true)})}}),
         hex("0d 02 07 07") + text("tooltip") + hex("07 06") + text("Ondrel") +
             hex("07 01 6e 0c 01 01")},
        {"253 bytes: a one-byte size", ChannelValue(std::string(253, 'a')),
         hex("07 fd") + text(std::string(253, 'a'))},
        {"254 bytes: a two-byte size", ChannelValue(std::string(254, 'a')),
         hex("07 fe fe00") + text(std::string(254, 'a'))},
        {"65535 bytes: the largest two-byte size", ChannelValue(std::string(65535, 'b')),
         hex("07 fe ffff") + text(std::string(65535, 'b'))},
        {"65536 bytes: a four-byte size", ChannelValue(std::string(65536, 'c')),
         hex("07 ff 00000100") + text(std::string(65536, 'c'))},
    };
}

TEST(StandardMethodCodec, everyValueKindRoundTripsAgainstItsGoldenBytes)
{
    for (const Golden& golden : goldenValues()) {
        SCOPED_TRACE(golden.name);
        const ByteBuffer written = StandardMethodCodec::encodeValue(golden.value);
        EXPECT_TRUE(written == golden.bytes) << dump(written).substr(0, 300);

        auto read = decodeExact(golden.bytes, &StandardMethodCodec::decodeValue);
        ASSERT_TRUE(read.has_value()) << read.error().message;
        EXPECT_EQ(read->kind(), golden.value.kind());
        // Bit for bit, NaN and -0.0 included.
        EXPECT_TRUE(StandardMethodCodec::encodeValue(*read) == golden.bytes);
        if (golden.value.get<double>() == nullptr) {
            EXPECT_EQ(*read, golden.value);
        }
    }
}

TEST(StandardMethodCodec, specialDoublesKeepTheirIdentity)
{
    auto negativeZero = StandardMethodCodec::decodeValue(hex("06 00000000000000 0000000000000080"));
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(std::signbit(*negativeZero->get<double>()));
    auto notANumber = StandardMethodCodec::decodeValue(hex("06 00000000000000 000000000000f87f"));
    ASSERT_TRUE(notANumber.has_value());
    EXPECT_TRUE(std::isnan(*notANumber->get<double>()));
}

TEST(StandardMethodCodec, integersKeepTheirWidthAndMapsTheirOrder)
{
    // The same number in two widths is two different values on the wire and after reading.
    EXPECT_NE(StandardMethodCodec::encodeValue(ChannelValue(std::int32_t{7})),
              StandardMethodCodec::encodeValue(ChannelValue(std::int64_t{7})));
    auto wide = StandardMethodCodec::decodeValue(hex("04 0700000000000000"));
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->kind(), ChannelValue::Kind::int64);
    std::int64_t seven = 0;
    EXPECT_TRUE(wide->toInt64(seven));
    EXPECT_EQ(seven, 7);

    auto map = StandardMethodCodec::decodeValue(hex("0d 02 0701 62 01 0701 61 02"));
    ASSERT_TRUE(map.has_value());
    ASSERT_NE(map->map(), nullptr);
    EXPECT_EQ(map->map()->keyAt(0), "b");
    EXPECT_EQ(map->map()->keyAt(1), "a");
    // Equality of maps does not depend on the order.
    EXPECT_EQ(*map, ChannelValue(ChannelMap{{"a", false}, {"b", true}}));
}

TEST(StandardMethodCodec, callsAndTheThreeEnvelopesHaveTheirGoldenBytes)
{
    const ByteBuffer call = hex("07 10") + text("setLaunchAtLogin") + hex("01");
    EXPECT_EQ(StandardMethodCodec::encodeMethodCall({"setLaunchAtLogin", true}), call);
    auto readCall = decodeExact(call, &StandardMethodCodec::decodeMethodCall);
    ASSERT_TRUE(readCall.has_value());
    EXPECT_EQ(*readCall, (MethodCall{"setLaunchAtLogin", true}));

    const ByteBuffer withoutArgument = hex("07 11") + text("isUpdateAvailable") + hex("00");
    EXPECT_EQ(StandardMethodCodec::encodeMethodCall({"isUpdateAvailable", {}}), withoutArgument);

    struct Envelope
    {
        const char* name;
        MethodResult result;
        ByteBuffer bytes;
    };
    const std::vector<Envelope> envelopes = {
        {"success without a value", MethodResult::success(), hex("00 00")},
        {"success with a value", MethodResult::success(true), hex("00 01")},
        {"error", MethodResult::failure("registry", "Could not update the Run entry"),
         hex("01 07 08") + text("registry") + hex("07 1e") +
             text("Could not update the Run entry") + hex("00")},
        {"error without a message, with details",
         MethodResult::failure("bad", std::nullopt, ChannelValue(std::int32_t{2})),
         hex("01 07 03") + text("bad") + hex("00 03 02000000")},
        {"not implemented", MethodResult::notImplemented(), ByteBuffer{}},
    };
    for (const Envelope& envelope : envelopes) {
        SCOPED_TRACE(envelope.name);
        EXPECT_EQ(StandardMethodCodec::encodeResult(envelope.result), envelope.bytes);
        auto read = decodeExact(envelope.bytes, &StandardMethodCodec::decodeResult);
        ASSERT_TRUE(read.has_value()) << read.error().message;
        EXPECT_EQ(*read, envelope.result);
    }
    // A success holding null, an error and not implemented never read as one another.
    auto success = StandardMethodCodec::decodeResult(hex("00 00"));
    auto error = StandardMethodCodec::decodeResult(hex("01 0700 00 00"));
    auto missing = StandardMethodCodec::decodeResult({});
    EXPECT_TRUE(success->isSuccess() && !success->isError() && !success->isNotImplemented());
    EXPECT_TRUE(error->isError() && !error->isSuccess() && !error->isNotImplemented());
    EXPECT_TRUE(missing->isNotImplemented() && !missing->isSuccess() && !missing->isError());
}

TEST(StandardMethodCodec, everyTruncationOfAGoldenMessageIsRefused)
{
    for (const Golden& golden : goldenValues()) {
        SCOPED_TRACE(golden.name);
        const std::size_t step = golden.bytes.size() > 600 ? 97 : 1;
        for (std::size_t length = 0; length < golden.bytes.size(); length += step) {
            const ByteBuffer prefix(golden.bytes.begin(), golden.bytes.begin() + length);
            auto read = decodeExact(prefix, &StandardMethodCodec::decodeValue);
            EXPECT_FALSE(read.has_value()) << "prefix of " << length << " bytes was read";
        }
    }
}

TEST(StandardMethodCodec, malformedBytesAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* name;
        ByteBuffer bytes;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, Kind::truncated},
        {"int32 cut short", hex("03 0102"), Kind::truncated},
        {"int64 cut short", hex("04 01"), Kind::truncated},
        {"double without its padding", hex("06 0000"), Kind::truncated},
        {"double cut short", hex("06 00000000000000 0000"), Kind::truncated},
        {"text longer than the message", hex("07 05 6162"), Kind::badSize},
        {"two-byte size cut short", hex("07 fe 00"), Kind::truncated},
        {"four-byte size past the end", hex("07 ff ffffffff"), Kind::badSize},
        {"list count past the end", hex("0c ff ffffff7f"), Kind::badSize},
        {"map count past the end", hex("0d fe ffff 0701 61 00"), Kind::badSize},
        {"bytes past the end", hex("08 04 010203"), Kind::badSize},
        {"int32 array past the end", hex("09 02 0000 01000000"), Kind::badSize},
        {"int32 array whose padding leaves no room", hex("09 01 00"), Kind::badSize},
        {"empty int32 array without its padding", hex("09 00 00"), Kind::truncated},
        {"float64 array eaten by its padding", hex("0b 01 000000000000 0000"), Kind::badSize},
        {"more list items than bytes", hex("0c 02 00"), Kind::badSize},
        {"list item cut short", hex("0c 02 03 00"), Kind::truncated},
        {"map key that is a number", hex("0d 01 03 00000000 00"), Kind::badKey},
        {"map key twice", hex("0d 02 0701 61 00 0701 61 01"), Kind::badKey},
        {"map value missing", hex("0d 01 0701 61"), Kind::truncated},
        {"tag 5", hex("05 00"), Kind::unknownTag},
        {"tag 14", hex("0e 00"), Kind::unknownTag},
        {"tag 255", hex("ff"), Kind::unknownTag},
        {"invalid UTF-8", hex("07 02 c328"), Kind::badText},
        {"UTF-8 cut inside a character", hex("07 02 f09f"), Kind::badText},
        {"overlong UTF-8", hex("07 02 c080"), Kind::badText},
        {"an encoded surrogate", hex("07 03 eda080"), Kind::badText},
        {"past U+10FFFF", hex("07 04 f4908080"), Kind::badText},
        {"bytes after the value", hex("00 00"), Kind::trailingBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = decodeExact(c.bytes, &StandardMethodCodec::decodeValue);
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().kind, c.kind) << read.error().message;
        EXPECT_LE(read.error().offset, c.bytes.size());
        EXPECT_FALSE(read.error().message.empty());
    }
}

TEST(StandardMethodCodec, nestingStopsAtSixtyFourContainers)
{
    const ByteBuffer list = hex("0c 01");
    const ByteBuffer mapEntry = hex("0d 01 0701 6b");
    for (const ByteBuffer& container : {list, mapEntry}) {
        auto deepest =
            decodeExact(repeat(container, 64) + hex("00"), &StandardMethodCodec::decodeValue);
        EXPECT_TRUE(deepest.has_value());
        auto tooDeep =
            decodeExact(repeat(container, 65) + hex("00"), &StandardMethodCodec::decodeValue);
        ASSERT_FALSE(tooDeep.has_value());
        EXPECT_EQ(tooDeep.error().kind, Kind::tooDeep);
        EXPECT_EQ(tooDeep.error().offset, 64 * container.size());
    }
    // Far deeper than the stack would take by recursion: refused at the limit all the same.
    auto hostile = decodeExact(repeat(list, 200000) + hex("00"), &StandardMethodCodec::decodeValue);
    ASSERT_FALSE(hostile.has_value());
    EXPECT_EQ(hostile.error().kind, Kind::tooDeep);
}

TEST(StandardMethodCodec, malformedCallsAndAnswersAreRefused)
{
    struct Case
    {
        const char* name;
        ByteBuffer bytes;
        Kind kind;
    };
    const std::vector<Case> calls = {
        {"no bytes", {}, Kind::truncated},
        {"a name that is not text", hex("03 00000000 00"), Kind::badShape},
        {"no argument", hex("0701 61"), Kind::truncated},
        {"bytes after the argument", hex("0701 61 00 00"), Kind::trailingBytes},
    };
    for (const Case& c : calls) {
        SCOPED_TRACE(c.name);
        auto read = decodeExact(c.bytes, &StandardMethodCodec::decodeMethodCall);
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().kind, c.kind);
    }
    const std::vector<Case> answers = {
        {"an unknown envelope", hex("02 00"), Kind::badShape},
        {"success without its value", hex("00"), Kind::truncated},
        {"success with bytes after it", hex("00 00 00"), Kind::trailingBytes},
        {"an error code that is not text", hex("01 00 00 00"), Kind::badShape},
        {"an error message that is a number", hex("01 0701 61 03 00000000 00"), Kind::badShape},
        {"an error without details", hex("01 0701 61 00"), Kind::truncated},
    };
    for (const Case& c : answers) {
        SCOPED_TRACE(c.name);
        auto read = decodeExact(c.bytes, &StandardMethodCodec::decodeResult);
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().kind, c.kind);
    }
}

} // namespace
} // namespace ondrel::channels
