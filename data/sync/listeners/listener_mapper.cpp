#include "data/sync/listeners/listener_mapper.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

std::optional<QString> ListenerMapper::idFromData(const nlohmann::ordered_json& data)
{
    if (!data.is_object()) {
        return std::nullopt;
    }
    const auto id = data.find("_id");
    if (id == data.end() || !id->is_string()) {
        return std::nullopt;
    }
    return json::toQString(*id);
}

QList<OndrelListener> ListenerMapper::listenersFromData(const nlohmann::ordered_json& data)
{
    QList<OndrelListener> listeners;
    if (!data.is_object()) {
        return listeners;
    }
    const auto list = data.find("listeners");
    if (list == data.end() || !list->is_array()) {
        return listeners;
    }
    for (const auto& id : *list) {
        if (id.is_string()) {
            listeners.append(OndrelListener{.id = json::toQString(id),
                                            .name = QString(),
                                            .status = ListenerStatus::listening,
                                            .imageUrl = QString()});
        }
    }
    return listeners;
}

int ListenerMapper::countFromData(const nlohmann::ordered_json& data)
{
    if (!data.is_object()) {
        return 0;
    }
    const auto count = data.find("listener_count");
    if (count == data.end() || !count->is_number()) {
        return 0;
    }
    return static_cast<int>(count->get<double>());
}

} // namespace ondrel
