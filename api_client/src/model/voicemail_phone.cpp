#include "api_client/src/model/voicemail_phone.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(VoicemailPhone)
} // namespace ondrel::api_client
