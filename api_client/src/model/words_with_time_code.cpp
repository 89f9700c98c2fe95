#include "api_client/src/model/words_with_time_code.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WordsWithTimeCode)
} // namespace ondrel::api_client
