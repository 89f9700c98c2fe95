#include "platform/channels/standard_method_codec.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace ondrel::channels {

namespace {

// The tags of docs/channels.md. 5 and 14 belong to kinds this codec does not have and are refused.
enum Tag : std::uint8_t {
    tagNull = 0,
    tagTrue = 1,
    tagFalse = 2,
    tagInt32 = 3,
    tagInt64 = 4,
    tagFloat64 = 6,
    tagText = 7,
    tagBytes = 8,
    tagInt32Array = 9,
    tagInt64Array = 10,
    tagFloat64Array = 11,
    tagList = 12,
    tagMap = 13,
};

constexpr std::uint8_t kSuccessEnvelope = 0;
constexpr std::uint8_t kErrorEnvelope = 1;

class Writer
{
public:
    ByteBuffer bytes;

    void byte(std::uint8_t value) { bytes.push_back(value); }

    // Little-endian whatever the machine: both ends read the same bytes.
    template <typename T> void little(T value)
    {
        std::uint64_t bits = 0;
        if constexpr (std::is_floating_point_v<T>) {
            bits = std::bit_cast<std::uint64_t>(value);
        } else {
            bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
        }
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    void size(std::size_t value)
    {
        if (value < 254) {
            byte(static_cast<std::uint8_t>(value));
        } else if (value <= 0xFFFF) {
            byte(254);
            little(static_cast<std::uint16_t>(value));
        } else {
            if (value > 0xFFFFFFFFu) {
                throw std::length_error("a channel value holds more than 2^32 - 1 elements");
            }
            byte(255);
            little(static_cast<std::uint32_t>(value));
        }
    }

    // Zero bytes up to the next multiple of `alignment`, counted from the start of the message.
    void align(std::size_t alignment)
    {
        while (bytes.size() % alignment != 0) {
            bytes.push_back(0);
        }
    }

    template <typename T> void array(const std::vector<T>& values)
    {
        size(values.size());
        if constexpr (sizeof(T) > 1) {
            align(sizeof(T));
        }
        for (const T& v : values) {
            little(v);
        }
    }

    void text(const std::string& value)
    {
        size(value.size());
        bytes.insert(bytes.end(), value.begin(), value.end());
    }

    void value(const ChannelValue& value)
    {
        std::visit([this](const auto& v) { write(v); }, value.storage());
    }

private:
    void write(std::monostate) { byte(tagNull); }
    void write(bool v) { byte(v ? tagTrue : tagFalse); }
    void write(std::int32_t v)
    {
        byte(tagInt32);
        little(v);
    }
    void write(std::int64_t v)
    {
        byte(tagInt64);
        little(v);
    }
    void write(double v)
    {
        byte(tagFloat64);
        align(8);
        little(v);
    }
    void write(const std::string& v)
    {
        byte(tagText);
        text(v);
    }
    void write(const ChannelValue::Bytes& v)
    {
        byte(tagBytes);
        size(v.size());
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    void write(const std::vector<std::int32_t>& v)
    {
        byte(tagInt32Array);
        array(v);
    }
    void write(const std::vector<std::int64_t>& v)
    {
        byte(tagInt64Array);
        array(v);
    }
    void write(const std::vector<double>& v)
    {
        byte(tagFloat64Array);
        array(v);
    }
    void write(const ChannelValue::List& v)
    {
        byte(tagList);
        size(v.size());
        for (const ChannelValue& item : v) {
            value(item);
        }
    }
    void write(const ChannelMap& v)
    {
        byte(tagMap);
        size(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            byte(tagText);
            text(v.keyAt(i));
            value(v.valueAt(i));
        }
    }
};

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(const std::uint8_t* data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t point = 0;
        std::uint32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (size - i <= extra) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const std::uint8_t next = data[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

class Reader
{
public:
    explicit Reader(ByteView bytes) : m_bytes(bytes) {}

    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_bytes.size() - m_position; }
    bool atEnd() const { return m_position == m_bytes.size(); }

    CodecError fail(CodecError::Kind kind, std::string message) const
    {
        return CodecError{kind, m_position, std::move(message)};
    }

    CodecResult<std::uint8_t> byte()
    {
        if (remaining() < 1) {
            return std::unexpected(fail(CodecError::Kind::truncated, "the message ends early"));
        }
        return m_bytes[m_position++];
    }

    template <typename T> CodecResult<T> little()
    {
        if (remaining() < sizeof(T)) {
            return std::unexpected(
                fail(CodecError::Kind::truncated, "the message ends inside a number"));
        }
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= static_cast<std::uint64_t>(m_bytes[m_position + i]) << (8 * i);
        }
        m_position += sizeof(T);
        if constexpr (std::is_floating_point_v<T>) {
            return std::bit_cast<T>(bits);
        } else {
            using U = std::make_unsigned_t<T>;
            return static_cast<T>(static_cast<U>(bits));
        }
    }

    // A size or count; `unit` is the least number of bytes each element takes, so a count that
    // cannot fit in what is left is refused before anything is allocated for it.
    CodecResult<std::size_t> size(std::size_t unit)
    {
        auto first = byte();
        if (!first) {
            return std::unexpected(first.error());
        }
        std::size_t value = *first;
        if (*first == 254) {
            auto wide = little<std::uint16_t>();
            if (!wide) {
                return std::unexpected(wide.error());
            }
            value = *wide;
        } else if (*first == 255) {
            auto wide = little<std::uint32_t>();
            if (!wide) {
                return std::unexpected(wide.error());
            }
            value = *wide;
        }
        if (unit != 0 && value > remaining() / unit) {
            return std::unexpected(
                fail(CodecError::Kind::badSize, "a size points past the end of the message"));
        }
        return value;
    }

    std::optional<CodecError> align(std::size_t alignment)
    {
        const std::size_t padding = (alignment - m_position % alignment) % alignment;
        if (remaining() < padding) {
            return fail(CodecError::Kind::truncated, "the message ends inside padding");
        }
        m_position += padding;
        return std::nullopt;
    }

    CodecResult<std::string> text()
    {
        auto length = size(1);
        if (!length) {
            return std::unexpected(length.error());
        }
        const std::uint8_t* start = m_bytes.data() + m_position;
        if (!isUtf8(start, *length)) {
            return std::unexpected(fail(CodecError::Kind::badText, "text that is not UTF-8"));
        }
        m_position += *length;
        return std::string(reinterpret_cast<const char*>(start), *length);
    }

    template <typename T> CodecResult<ChannelValue> array()
    {
        auto count = size(sizeof(T));
        if (!count) {
            return std::unexpected(count.error());
        }
        if constexpr (sizeof(T) > 1) {
            if (auto failed = align(sizeof(T))) {
                return std::unexpected(*failed);
            }
            // The padding may have eaten what the count was checked against.
            if (*count > remaining() / sizeof(T)) {
                return std::unexpected(
                    fail(CodecError::Kind::badSize, "an array runs past the end of the message"));
            }
        }
        std::vector<T> values;
        values.reserve(*count);
        for (std::size_t i = 0; i < *count; ++i) {
            values.push_back(*little<T>());
        }
        return ChannelValue(std::move(values));
    }

    // `depth`: how many lists and maps enclose this value.
    CodecResult<ChannelValue> value(int depth)
    {
        const std::size_t start = m_position;
        auto tag = byte();
        if (!tag) {
            return std::unexpected(tag.error());
        }
        switch (*tag) {
        case tagNull:
            return ChannelValue();
        case tagTrue:
            return ChannelValue(true);
        case tagFalse:
            return ChannelValue(false);
        case tagInt32:
            return wrap(little<std::int32_t>());
        case tagInt64:
            return wrap(little<std::int64_t>());
        case tagFloat64:
            if (auto failed = align(8)) {
                return std::unexpected(*failed);
            }
            return wrap(little<double>());
        case tagText:
            return wrap(text());
        case tagBytes: {
            auto count = size(1);
            if (!count) {
                return std::unexpected(count.error());
            }
            const auto* data = m_bytes.data() + m_position;
            m_position += *count;
            return ChannelValue(ChannelValue::Bytes(data, data + *count));
        }
        case tagInt32Array:
            return array<std::int32_t>();
        case tagInt64Array:
            return array<std::int64_t>();
        case tagFloat64Array:
            return array<double>();
        case tagList:
        case tagMap:
            if (depth >= StandardMethodCodec::kMaxDepth) {
                m_position = start;
                return std::unexpected(
                    fail(CodecError::Kind::tooDeep, "lists and maps nested more than 64 deep"));
            }
            return *tag == tagList ? list(depth + 1) : map(depth + 1);
        default:
            m_position = start;
            return std::unexpected(
                fail(CodecError::Kind::unknownTag, "unknown value tag " + std::to_string(*tag)));
        }
    }

private:
    template <typename T> static CodecResult<ChannelValue> wrap(CodecResult<T> read)
    {
        if (!read) {
            return std::unexpected(read.error());
        }
        return ChannelValue(std::move(*read));
    }

    CodecResult<ChannelValue> list(int depth)
    {
        auto count = size(1);
        if (!count) {
            return std::unexpected(count.error());
        }
        ChannelValue::List items;
        items.reserve(*count);
        for (std::size_t i = 0; i < *count; ++i) {
            auto item = value(depth);
            if (!item) {
                return std::unexpected(item.error());
            }
            items.push_back(std::move(*item));
        }
        return ChannelValue(std::move(items));
    }

    CodecResult<ChannelValue> map(int depth);

    ByteView m_bytes;
    std::size_t m_position = 0;
};

} // namespace

namespace {

CodecResult<ChannelValue> Reader::map(int depth)
{
    // Each entry is at least a key tag, its size and a value tag.
    auto count = size(3);
    if (!count) {
        return std::unexpected(count.error());
    }
    std::vector<std::string> keys;
    std::vector<ChannelValue> values;
    keys.reserve(*count);
    values.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t keyStart = m_position;
        auto tag = byte();
        if (!tag) {
            return std::unexpected(tag.error());
        }
        if (*tag != tagText) {
            m_position = keyStart;
            return std::unexpected(fail(CodecError::Kind::badKey, "a map key that is not text"));
        }
        auto key = text();
        if (!key) {
            return std::unexpected(key.error());
        }
        auto item = value(depth);
        if (!item) {
            return std::unexpected(item.error());
        }
        keys.push_back(std::move(*key));
        values.push_back(std::move(*item));
    }
    auto built = ChannelMap::fromEntries(std::move(keys), std::move(values));
    if (!built) {
        return std::unexpected(
            fail(CodecError::Kind::badKey, "the map key \"" + built.error() + "\" twice"));
    }
    return ChannelValue(std::move(*built));
}

CodecResult<ChannelValue> finish(Reader& reader, CodecResult<ChannelValue> read)
{
    if (read && !reader.atEnd()) {
        return std::unexpected(
            reader.fail(CodecError::Kind::trailingBytes, "bytes after the end of the message"));
    }
    return read;
}

} // namespace

ByteBuffer StandardMethodCodec::encodeValue(const ChannelValue& value)
{
    Writer writer;
    writer.value(value);
    return std::move(writer.bytes);
}

CodecResult<ChannelValue> StandardMethodCodec::decodeValue(ByteView bytes)
{
    Reader reader(bytes);
    return finish(reader, reader.value(0));
}

ByteBuffer StandardMethodCodec::encodeMethodCall(const MethodCall& call)
{
    Writer writer;
    writer.value(ChannelValue(call.method));
    writer.value(call.arguments);
    return std::move(writer.bytes);
}

CodecResult<MethodCall> StandardMethodCodec::decodeMethodCall(ByteView bytes)
{
    Reader reader(bytes);
    auto method = reader.value(0);
    if (!method) {
        return std::unexpected(method.error());
    }
    if (method->text() == nullptr) {
        return std::unexpected(
            CodecError{CodecError::Kind::badShape, 0, "a method call whose name is not text"});
    }
    auto arguments = finish(reader, reader.value(0));
    if (!arguments) {
        return std::unexpected(arguments.error());
    }
    return MethodCall{*method->text(), std::move(*arguments)};
}

ByteBuffer StandardMethodCodec::encodeResult(const MethodResult& result)
{
    Writer writer;
    if (const ChannelValue* value = result.value()) {
        writer.byte(kSuccessEnvelope);
        writer.value(*value);
    } else if (const MethodError* error = result.error()) {
        writer.byte(kErrorEnvelope);
        writer.value(ChannelValue(error->code));
        writer.value(error->message ? ChannelValue(*error->message) : ChannelValue());
        writer.value(error->details);
    }
    // Not implemented: no bytes at all.
    return std::move(writer.bytes);
}

CodecResult<MethodResult> StandardMethodCodec::decodeResult(ByteView bytes)
{
    if (bytes.empty()) {
        return MethodResult::notImplemented();
    }
    Reader reader(bytes);
    const std::uint8_t envelope = *reader.byte();
    if (envelope == kSuccessEnvelope) {
        auto value = finish(reader, reader.value(0));
        if (!value) {
            return std::unexpected(value.error());
        }
        return MethodResult::success(std::move(*value));
    }
    if (envelope != kErrorEnvelope) {
        return std::unexpected(CodecError{CodecError::Kind::badShape, 0,
                                          "an answer that is neither success nor error"});
    }
    const std::size_t codeAt = reader.position();
    auto code = reader.value(0);
    if (!code) {
        return std::unexpected(code.error());
    }
    if (code->text() == nullptr) {
        return std::unexpected(
            CodecError{CodecError::Kind::badShape, codeAt, "an error whose code is not text"});
    }
    const std::size_t messageAt = reader.position();
    auto message = reader.value(0);
    if (!message) {
        return std::unexpected(message.error());
    }
    if (!message->isNull() && message->text() == nullptr) {
        return std::unexpected(CodecError{CodecError::Kind::badShape, messageAt,
                                          "an error whose message is neither text nor null"});
    }
    auto details = finish(reader, reader.value(0));
    if (!details) {
        return std::unexpected(details.error());
    }
    std::optional<std::string> text;
    if (message->text() != nullptr) {
        text = *message->text();
    }
    return MethodResult::failure(*code->text(), std::move(text), std::move(*details));
}

} // namespace ondrel::channels
