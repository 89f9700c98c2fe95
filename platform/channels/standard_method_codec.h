#pragma once

#include "platform/channels/channel_value.h"
#include "platform/channels/method_result.h"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace ondrel::channels {

using ByteBuffer = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Why bytes were refused, and where (an offset into the message).
struct CodecError
{
    enum class Kind {
        truncated,     // the message ends inside a value
        badSize,       // a size or count points past the end of the message
        unknownTag,    // a kind this codec does not have
        tooDeep,       // more than `kMaxDepth` lists and maps inside one another
        badText,       // text that is not UTF-8
        badKey,        // a map key that is not text, or one present twice
        badShape,      // a method name that is not text, an envelope of the wrong form
        trailingBytes, // bytes after the end of the message
    };
    Kind kind = Kind::truncated;
    std::size_t offset = 0;
    std::string message = {};

    bool operator==(const CodecError&) const = default;
};

template <typename T> using CodecResult = std::expected<T, CodecError>;

// The binary codec of the method channels (byte layout: docs/channels.md). Encoding never fails.
// Decoding reads only inside the given bytes: a truncated message, a size past its end, an
// unknown tag, invalid UTF-8, a repeated or non-text map key, nesting deeper than `kMaxDepth` or
// bytes left over are refused with a `CodecError`, never read beyond the end.
class StandardMethodCodec
{
public:
    // Lists and maps inside one another: at most this many (a value inside 64 containers is read,
    // a 65th container is refused).
    static constexpr int kMaxDepth = 64;

    static ByteBuffer encodeValue(const ChannelValue& value);
    static CodecResult<ChannelValue> decodeValue(ByteView bytes);

    // A call: the method's name as text, then the argument.
    static ByteBuffer encodeMethodCall(const MethodCall& call);
    static CodecResult<MethodCall> decodeMethodCall(ByteView bytes);

    // An answer: success (0 and the value), error (1, code, message or null, details) or not
    // implemented (no bytes at all).
    static ByteBuffer encodeResult(const MethodResult& result);
    static CodecResult<MethodResult> decodeResult(ByteView bytes);
};

} // namespace ondrel::channels
