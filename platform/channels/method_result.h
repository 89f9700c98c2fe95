#pragma once

#include "platform/channels/channel_value.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ondrel::channels {

// One call on a method channel: the method's name and its one argument (null when none).
struct MethodCall
{
    std::string method = {};
    ChannelValue arguments = {};

    bool operator==(const MethodCall&) const = default;
};

// The error answer of a call: a code the caller can test ("registry", "bad-arguments"), a message
// for people, and optional details.
struct MethodError
{
    std::string code = {};
    std::optional<std::string> message = {};
    ChannelValue details = {};

    bool operator==(const MethodError&) const = default;
};

// The receiver has no handler for the channel, or its handler does not know the method: the
// empty answer on the wire.
struct NotImplemented
{
    bool operator==(const NotImplemented&) const = default;
};

// What a call came to: a value, an error, or not implemented. The three stay distinct on the
// wire, so a caller can tell a host's refusal from a host that lacks the method.
class MethodResult
{
public:
    MethodResult() : m_outcome(ChannelValue()) {}
    static MethodResult success(ChannelValue value = {}) { return MethodResult(std::move(value)); }
    static MethodResult failure(std::string code, std::optional<std::string> message = std::nullopt,
                                ChannelValue details = {})
    {
        return MethodResult(MethodError{std::move(code), std::move(message), std::move(details)});
    }
    static MethodResult notImplemented() { return MethodResult(NotImplemented{}); }

    bool isSuccess() const { return std::holds_alternative<ChannelValue>(m_outcome); }
    bool isError() const { return std::holds_alternative<MethodError>(m_outcome); }
    bool isNotImplemented() const { return std::holds_alternative<NotImplemented>(m_outcome); }

    // Null unless it is of that outcome.
    const ChannelValue* value() const { return std::get_if<ChannelValue>(&m_outcome); }
    const MethodError* error() const { return std::get_if<MethodError>(&m_outcome); }

    bool operator==(const MethodResult&) const = default;

private:
    using Outcome = std::variant<ChannelValue, MethodError, NotImplemented>;
    explicit MethodResult(Outcome outcome) : m_outcome(std::move(outcome)) {}

    Outcome m_outcome;
};

} // namespace ondrel::channels
