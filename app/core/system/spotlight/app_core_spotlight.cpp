#include "app/core/system/spotlight/app_core_spotlight.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using channels::ChannelMap;
using channels::ChannelValue;

QCoro::Task<channels::MethodResult> answeredWith(channels::MethodResult result)
{
    co_return result;
}

// An optional text entry: absent or null is absent; another type is refused.
std::expected<std::optional<QString>, QString> optionalText(const ChannelMap& map, const char* key)
{
    const ChannelValue* value = map.find(key);
    if (value == nullptr || value->isNull()) {
        return std::nullopt;
    }
    if (const std::string* text = value->text()) {
        return QString::fromStdString(*text);
    }
    return std::unexpected(
        QStringLiteral("\"%1\" is a %2, not a text")
            .arg(QString::fromLatin1(key), QString::fromLatin1(channels::kindName(value->kind()))));
}

nlohmann::ordered_json toJsonValue(const ChannelValue& value)
{
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, ChannelValue::List>) {
                auto list = nlohmann::ordered_json::array();
                for (const ChannelValue& item : v) {
                    list.push_back(toJsonValue(item));
                }
                return list;
            } else if constexpr (std::is_same_v<T, ChannelMap>) {
                auto object = nlohmann::ordered_json::object();
                for (std::size_t i = 0; i < v.size(); ++i) {
                    object[v.keyAt(i)] = toJsonValue(v.valueAt(i));
                }
                return object;
            } else {
                return nlohmann::ordered_json(v);
            }
        },
        value.storage());
}

} // namespace

std::expected<AppSpotlightUserActivity, QString>
AppSpotlightUserActivity::fromMap(const ChannelMap& map)
{
    AppSpotlightUserActivity activity;
    for (auto [key, field] : {std::pair{"key", &activity.key},
                              std::pair{"uniqueIdentifier", &activity.uniqueIdentifier},
                              std::pair{"workSpaceGuid", &activity.workSpaceGuid}}) {
        auto read = optionalText(map, key);
        if (!read) {
            return std::unexpected(read.error());
        }
        *field = std::move(*read);
    }
    const ChannelValue* userInfo = map.find("userInfo");
    if (userInfo == nullptr || userInfo->map() == nullptr) {
        return std::unexpected(QStringLiteral("\"userInfo\" is not a map"));
    }
    activity.userInfo = *userInfo->map();
    return activity;
}

ChannelMap AppSpotlightUserActivity::toMap() const
{
    auto text = [](const std::optional<QString>& value) {
        return value ? ChannelValue(value->toStdString()) : ChannelValue();
    };
    ChannelMap map;
    map.set("key", text(key));
    map.set("uniqueIdentifier", text(uniqueIdentifier));
    map.set("workSpaceGuid", text(workSpaceGuid));
    map.set("userInfo", userInfo);
    return map;
}

QString AppSpotlightUserActivity::toJson() const
{
    return QString::fromStdString(
        toJsonValue(ChannelValue(toMap()))
            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

AppCoreSpotlight::AppCoreSpotlight(channels::BinaryMessenger& messenger)
    : m_channel(kChannelName, messenger)
{}

void AppCoreSpotlight::configure(Callback callback)
{
    m_callback = std::move(callback);
    m_channel.setMethodCallHandler(
        [this](channels::MethodCall call) { return answeredWith(handle(call)); });
}

channels::MethodResult AppCoreSpotlight::handle(const channels::MethodCall& call) const
{
    if (call.method != "onSearchableItemSelected") {
        return channels::MethodResult::failure("unsupported", "Unrecognized JSON message");
    }
    const ChannelMap* arguments = call.arguments.map();
    if (arguments == nullptr) {
        return channels::MethodResult::failure("bad-arguments",
                                               "onSearchableItemSelected expects a map");
    }
    auto activity = AppSpotlightUserActivity::fromMap(*arguments);
    if (!activity) {
        return channels::MethodResult::failure("bad-arguments", activity.error().toStdString());
    }
    if (m_callback) {
        m_callback(*activity);
    }
    return channels::MethodResult::success();
}

} // namespace ondrel
