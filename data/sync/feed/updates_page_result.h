#pragma once

#include "domain/core/update.h"

#include <QList>
#include <optional>

namespace ondrel {

// One page of the change log ("/v4/updates").
struct UpdatesPageResult
{
    QList<Update> updates = {};
    bool hasMore = false;
    // The keyset of the next page: its id and its time, held in UTC.
    std::optional<QString> newestEventId = {};
    std::optional<DateTime> newestEventDate = {};
};

} // namespace ondrel
