#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The value a webhook filter compares with: text, a number or a list of texts, written bare (no
// wrapper, no tag).
using SubscriptionFilterValue = wire::OneOf<QString, wire::Number, wire::List<QString>>;

} // namespace ondrel::api_client
