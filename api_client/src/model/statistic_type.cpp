#include "api_client/src/model/statistic_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(StatisticType)
} // namespace ondrel::api_client
