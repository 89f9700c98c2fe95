#include "data/conversations/avatar_mapper.h"

#include "data/conversations/conversation_mapping_failure.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

json::Json avatarItemToJson(const AvatarGridItem& item)
{
    json::Json out = json::Json::object();
    out["type"] = enumToText(kAvatarGridItemTypeNames, item.type).toStdString();
    out["text"] = item.text ? json::Json(item.text->toStdString()) : json::Json(nullptr);
    out["image_url"] =
        item.imageUrl ? json::Json(item.imageUrl->toStdString()) : json::Json(nullptr);
    if (item.children.empty()) {
        out["children"] = nullptr;
    } else {
        json::Json children = json::Json::array();
        for (const AvatarGridItem& child : item.children) {
            children.push_back(avatarItemToJson(child));
        }
        out["children"] = std::move(children);
    }
    return out;
}

Result<std::optional<QString>> optionalText(const json::Json& item, const char* key)
{
    auto found = item.find(key);
    if (found == item.end() || found->is_null()) {
        return std::optional<QString>();
    }
    if (!found->is_string()) {
        return conversationMappingFailure(
            QStringLiteral("avatar item \"%1\" is not a text").arg(QString::fromLatin1(key)));
    }
    return std::optional<QString>(QString::fromStdString(found->get<std::string>()));
}

Result<std::vector<AvatarGridItem>> avatarItemsFromJson(const json::Json& holder, const char* key,
                                                        int depth)
{
    std::vector<AvatarGridItem> items;
    auto found = holder.find(key);
    if (found == holder.end() || found->is_null()) {
        return items;
    }
    if (!found->is_array()) {
        return conversationMappingFailure(
            QStringLiteral("avatar \"%1\" is not a list").arg(QString::fromLatin1(key)));
    }
    if (depth > json::kDefaultMaxDepth) {
        return conversationMappingFailure(QStringLiteral("avatar items nest too deeply"));
    }
    for (const json::Json& element : *found) {
        if (!element.is_object()) {
            return conversationMappingFailure(QStringLiteral("avatar item is not an object"));
        }
        auto type = optionalText(element, "type");
        auto text = optionalText(element, "text");
        auto imageUrl = optionalText(element, "image_url");
        if (!type || !text || !imageUrl) {
            return failure(!type ? type.error() : !text ? text.error() : imageUrl.error());
        }
        auto children = avatarItemsFromJson(element, "children", depth + 1);
        if (!children) {
            return failure(children.error());
        }
        AvatarGridItem item{.children = std::move(*children),
                            .type = AvatarGridItemType::image,
                            .imageUrl = *imageUrl,
                            .text = *text};
        if (*type) {
            item.type =
                enumFromText(kAvatarGridItemTypeNames, **type).value_or(AvatarGridItemType::image);
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

json::Json AvatarMapper::toSembastAvatarLayout(const std::optional<AvatarLayout>& layout)
{
    json::Json out = json::Json::object();
    if (!layout) {
        out["avatars"] = nullptr;
        return out;
    }
    json::Json avatars = json::Json::array();
    for (const AvatarGridItem& item : layout->avatars) {
        avatars.push_back(avatarItemToJson(item));
    }
    out["avatars"] = std::move(avatars);
    return out;
}

Result<AvatarLayout> AvatarMapper::fromSembastAvatarLayout(const json::Json& stored)
{
    if (!stored.is_object()) {
        return conversationMappingFailure(QStringLiteral("avatar layout is not an object"));
    }
    auto avatars = avatarItemsFromJson(stored, "avatars", 1);
    if (!avatars) {
        return failure(avatars.error());
    }
    return AvatarLayout{.avatars = std::move(*avatars)};
}

} // namespace ondrel
