#include "second_api_client/models/setting_value.h"

#include <nlohmann/json.hpp>

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(SettingValue)

QString toString(const SettingValue& value)
{
    // A boolean and an enumeration's wire text: writing cannot fail.
    return QString::fromStdString(value.toJson()->dump());
}

} // namespace ondrel::second_api_client
