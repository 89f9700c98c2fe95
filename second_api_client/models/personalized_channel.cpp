#include "second_api_client/models/personalized_channel.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(PersonalizedChannel)
}
