#pragma once

#include "data/sync/listeners/ondrel_listener.h"

#include <QList>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// Reads the listener data of a socket message event of type listeners: "_id" (the server id of
// the message), "listeners" (the user ids listening now) and "listener_count".
class ListenerMapper
{
public:
    static std::optional<QString> idFromData(const nlohmann::ordered_json& data);
    // One listening listener per text id, without name or image; other entries are skipped.
    static QList<OndrelListener> listenersFromData(const nlohmann::ordered_json& data);
    // 0 when absent or not a number.
    static int countFromData(const nlohmann::ordered_json& data);
};

} // namespace ondrel
