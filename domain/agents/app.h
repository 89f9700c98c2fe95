#pragma once

#include "domain/core/date_time.h"

#include <QString>
#include <optional>

namespace ondrel {

// An OAuth2 app users connect to their account.
struct App
{
    QString id = {};
    QString clientId = {};
    // Empty when the service gives none.
    QString name = {};
    std::optional<QString> description = {};
    std::optional<QString> imageUrl = {};
    std::optional<QString> allowedLogoutUrls = {};
    // The user id of the app's owner.
    std::optional<QString> ownerId = {};
    std::optional<DateTime> createdAt = {};
    std::optional<DateTime> updatedAt = {};
    qint64 accessTokenLifetimeSeconds = 0;
    qint64 refreshTokenLifetimeSeconds = 0;
    // The signed-in user is connected to the app with valid tokens.
    bool isActive = false;

    // Only the app's owner can disconnect it; an absent or empty user id never can.
    bool canDisconnect(const std::optional<QString>& userId) const;

    bool operator==(const App&) const = default;
};

} // namespace ondrel
