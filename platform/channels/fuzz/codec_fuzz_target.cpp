// Fuzz entry: arbitrary bytes as they arrive from the other side of the channel boundary, read as
// a value, a method call and an answer. Whatever the input, each read ends in a value or a
// refusal, within the bytes given; a value that was read writes bytes that read back to a value
// writing the very same bytes.
#include "platform/channels/standard_method_codec.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkStable(const ondrel::channels::ByteBuffer& written)
{
    using ondrel::channels::StandardMethodCodec;
    const auto again = StandardMethodCodec::decodeValue(written);
    if (!again || StandardMethodCodec::encodeValue(*again) != written) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ondrel::channels::StandardMethodCodec;
    const ondrel::channels::ByteView bytes(data, size);

    if (const auto value = StandardMethodCodec::decodeValue(bytes)) {
        checkStable(StandardMethodCodec::encodeValue(*value));
    } else if (value.error().offset > size) {
        std::abort();
    }
    if (const auto call = StandardMethodCodec::decodeMethodCall(bytes)) {
        const auto written = StandardMethodCodec::encodeMethodCall(*call);
        const auto again = StandardMethodCodec::decodeMethodCall(written);
        if (!again || StandardMethodCodec::encodeMethodCall(*again) != written) {
            std::abort();
        }
    }
    if (const auto result = StandardMethodCodec::decodeResult(bytes)) {
        const auto written = StandardMethodCodec::encodeResult(*result);
        const auto again = StandardMethodCodec::decodeResult(written);
        if (!again || StandardMethodCodec::encodeResult(*again) != written) {
            std::abort();
        }
    }
    return 0;
}
