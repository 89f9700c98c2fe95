#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The value of one extra webhook header: text or a number, written bare.
using SubscribeUserPayloadWebhookHeadersValue = wire::OneOf<QString, wire::Number>;

} // namespace ondrel::api_client
