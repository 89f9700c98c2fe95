#include "api_client/src/model/statistic_category.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(StatisticCategory)
} // namespace ondrel::api_client
