#pragma once

#include "domain/conversations/avatar_layout.h"
#include "domain/core/json_utils.h"
#include "domain/core/result.h"

#include <optional>

namespace ondrel {

// The stored form of a conversation's avatar layout (the avatars column of a conversation row):
//   {"avatars": [{"type": "image", "text": null, "image_url": "...", "children": null}, ...]}
// Keys in that order, an empty text or list written as null, so the same layout always gives the
// same text. The grid size is not kept.
class AvatarMapper
{
public:
    // No layout: {"avatars": null}.
    static json::Json toSembastAvatarLayout(const std::optional<AvatarLayout>& layout);
    // A missing or null "avatars" or "children" gives an empty list; a value of another kind
    // under a known key fails. A type text the grid does not know reads as an image cell.
    static Result<AvatarLayout> fromSembastAvatarLayout(const json::Json& stored);
};

} // namespace ondrel
