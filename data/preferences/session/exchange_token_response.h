#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// The service's answer to exchanging a discussion token ("discussion:" + token) for a session.
// It carries credentials: its JSON form is for handing on, never for a log line, and its text form
// is only the class name.
struct ExchangeTokenResponse
{
    // Not filled by the client's own mapping.
    std::optional<bool> success = std::nullopt;
    std::optional<QString> accesstoken = std::nullopt;
    // Who the token belongs to, for display; the sign-in screen fills it in.
    std::optional<QString> forUserDisplay = std::nullopt;
    // The minted service token; absent or empty when the token was redeemed, has expired or is not
    // enabled for sign-in.
    std::optional<QString> hvtoken = std::nullopt;

    // "success", "accesstoken", "for_user_display", "hvtoken"; absent values as null.
    nlohmann::ordered_json toJson() const;
    QString toString() const { return QStringLiteral("ExchangeTokenResponse"); }

    friend bool operator==(const ExchangeTokenResponse&, const ExchangeTokenResponse&) = default;
};

} // namespace ondrel
