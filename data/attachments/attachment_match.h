#pragma once

#include "data/attachments/attachments_database.h"

#include <QStringList>
#include <optional>

namespace ondrel {

// What a list watch of the local attachment store follows: rows by id, by server id, or of one
// message. Ids are kept distinct and sorted, so one set asked for in any order or with repeats
// has one key, and its listeners share one registry entry.
struct AttachmentMatch
{
    QStringList ids = {};
    QStringList serverIds = {};
    std::optional<QString> messageId = {};

    static AttachmentMatch of(QStringList ids, QStringList serverIds = {},
                              std::optional<QString> messageId = std::nullopt);

    // The JSON text of [ids, serverIds, messageId or null].
    QString encode() const;
    // Fails with "Pattern matching error" for a text that is not such a list.
    static sqlite::SqlResult<AttachmentMatch> decode(const QString& key);

    bool matches(const AttachmentRecord& row) const;

    bool operator==(const AttachmentMatch&) const = default;
};

} // namespace ondrel
