#pragma once

#include "domain/core/json_utils.h"

#include <QString>
#include <optional>

namespace ondrel {

// What a visitor sees of a personal link page before leaving a message.
struct OndrelLinkPreviewLink
{
    std::optional<QString> workspaceGuid = {};
    std::optional<QString> vanityName = {};
    std::optional<QString> workspaceName = {};
    std::optional<QString> workspaceImageUrl = {};
    std::optional<QString> welcomeAudioUrl = {};
    std::optional<QString> welcomeWaveformUrl = {};
    std::optional<QString> title = {};
    std::optional<QString> from = {};

    // Every key in order, absent values as null.
    json::Json toJson() const;
};

} // namespace ondrel
