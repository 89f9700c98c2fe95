#include "second_api_client/models/translate_messages.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(TranslateMessages)
}
