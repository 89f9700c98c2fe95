#include "api_client/src/model/voice_mail_phone_number.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(VoiceMailPhoneNumber)
} // namespace ondrel::api_client
