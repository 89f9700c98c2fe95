#include "second_api_client/models/utm_data.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UtmData)
}
