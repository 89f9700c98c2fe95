#include "second_api_client/models/words_with_time_code.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(WordsWithTimeCode)
}
