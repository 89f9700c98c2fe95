#include "api_client/src/model/label_statistic.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LabelStatistic)
} // namespace ondrel::api_client
