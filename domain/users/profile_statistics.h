#pragma once

#include "domain/core/json_utils.h"

#include <QList>

namespace ondrel {

// Message-count series of a profile's user and of the signed-in user, one element per period.
struct ProfileStatistics
{
    QString targetUserId = {};
    QList<double> targetDmMessages = {};
    QList<double> targetNonDmMessages = {};
    std::optional<QString> currentUserId = {};
    std::optional<QList<double>> currentDmMessages = {};
    std::optional<QList<double>> currentNonDmMessages = {};

    // Sums of the series, each element truncated towards zero first.
    qint64 targetTotalDMs() const;
    qint64 targetTotalNamed() const;

    bool operator==(const ProfileStatistics&) const = default;
    // The three current keys are written only when present.
    json::Json toJson() const;
    static Result<ProfileStatistics> fromJson(const json::Json& value);
};

} // namespace ondrel
