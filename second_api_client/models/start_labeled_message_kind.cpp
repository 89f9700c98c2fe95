#include "second_api_client/models/start_labeled_message_kind.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(StartLabeledMessageKind)
}
