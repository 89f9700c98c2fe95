#pragma once

#include "domain/core/enum_table.h"
#include "domain/library/record_identity.h"

#include <QString>
#include <optional>
#include <vector>

namespace ondrel {

enum class AvatarGridItemType { row, column, image, text };
inline constexpr EnumTable<AvatarGridItemType, 4> kAvatarGridItemTypeNames{{
    {AvatarGridItemType::row, "row"},
    {AvatarGridItemType::column, "column"},
    {AvatarGridItemType::image, "image"},
    {AvatarGridItemType::text, "text"},
}};

// One cell of a conversation's avatar grid; rows and columns nest further cells.
struct AvatarGridItem
{
    std::vector<AvatarGridItem> children = {};
    AvatarGridItemType type = AvatarGridItemType::image;
    std::optional<QString> imageUrl = {};
    std::optional<QString> text = {};
};

// The avatar layout shown for a conversation. It has no value equality: two layouts are equal
// only when one is a copy of the other.
struct AvatarLayout
{
    std::vector<AvatarGridItem> avatars = {};
    qint64 numRows = 0;
    qint64 numColumns = 0;
    RecordIdentity identity = {};

    bool operator==(const AvatarLayout& other) const { return identity == other.identity; }
};

} // namespace ondrel
