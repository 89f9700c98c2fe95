#include "second_api_client/models/text_model.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(TextModel)
}
