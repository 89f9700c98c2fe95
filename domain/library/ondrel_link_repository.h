#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The public data of a personal or business link, as far as the message layer reads it.
struct OndrelLinkData
{
    // The workspace the link's visitors write into.
    QString workspaceId = {};

    bool operator==(const OndrelLinkData&) const = default;
};

// What the message layer needs of the personal-link feature.
class OndrelLinkRepository
{
public:
    virtual ~OndrelLinkRepository() = default;

    // The link named `vanityName` (looked up in lower case); none on any failure, which the
    // repository logs itself.
    virtual QCoro::Task<std::optional<OndrelLinkData>> getOndrelLinkData(QString vanityName) = 0;
};

} // namespace ondrel
