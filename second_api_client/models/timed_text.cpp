#include "second_api_client/models/timed_text.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(TimedText)
}
