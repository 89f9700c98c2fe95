#pragma once

#include "domain/core/ondrel_error.h"
#include "platform/channels/method_result.h"

#include <QString>
#include <expected>
#include <optional>

namespace ondrel {

// A call to the host that did not answer with a value: the host's error (its code and message),
// or no implementation of the method on this host (another host, or an older one).
struct PlatformChannelFailure
{
    enum class Kind { platform, missingImplementation };
    Kind kind = Kind::platform;
    QString channel = {};
    QString method = {};
    // The host's error code and message; empty for a missing implementation.
    QString code = {};
    QString message = {};

    bool isPlatform() const { return kind == Kind::platform; }
    QString toString() const;
    // For log lines and reports.
    CausePtr asCause() const;

    bool operator==(const PlatformChannelFailure&) const = default;
};

template <typename T> using ChannelResult = std::expected<T, PlatformChannelFailure>;
// Empty on success.
using ChannelVoidResult = std::optional<PlatformChannelFailure>;

// The value of an answer, or the failure it stands for.
ChannelResult<channels::ChannelValue> valueOf(const channels::MethodResult& result,
                                              const QString& channel, const QString& method);

// Hands a failure nobody awaits to the detached-failure handler (the crash reporter at run time),
// as an exception whose text is the failure's.
void reportUnhandledChannelFailure(const QString& what, const PlatformChannelFailure& failure);

} // namespace ondrel
