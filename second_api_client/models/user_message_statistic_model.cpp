#include "second_api_client/models/user_message_statistic_model.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UserMessageStatisticModel)
}
