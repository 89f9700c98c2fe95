#include "api_client/src/model/label_behavior.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(LabelBehavior)
} // namespace ondrel::api_client
