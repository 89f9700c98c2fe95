#pragma once

#include "domain/core/date_time.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// A personal access token as the token list shows it.
struct PatDetail
{
    QString id = {};
    std::optional<QString> name = {};
    QStringList scopes = {};
    DateTime createdAt = {};
    std::optional<DateTime> expiresAt = {};
    std::optional<DateTime> revokedAt = {};
    std::optional<DateTime> lastUsedAt = {};
    // The shortened form lists show, never the token itself.
    QString displayToken = {};

    // Marks the token revoked without reloading the list.
    PatDetail copyWith(std::optional<DateTime> newRevokedAt) const;

    bool operator==(const PatDetail&) const = default;
};

// The answer that creates a token: the only time the full token is seen. `pat` is a secret: it
// lives in the creating dialog's state, is shown once, and is never stored or logged.
struct CreatedPat
{
    PatDetail detail = {};
    QString pat = {};

    bool operator==(const CreatedPat&) const = default;
};

} // namespace ondrel
