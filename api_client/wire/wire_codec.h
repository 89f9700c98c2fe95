#pragma once

#include "api_client/wire/json_codec.h"

// The first client's rules for the shared JSON codec, used by the registry (`Serializers`); not
// for direct use.
//
// Reading: members in the order they arrive, a null member as an absent one, unknown members
// ignored; numbers as received (an integer stays one in a number field), "NaN", "INF" and "-INF"
// as the special reals; date-times held in UTC; enumerations by wire text, then by value name,
// else the fallback; every failure wrapped in "Deserializing to '<type>' failed due to: ", one
// layer per level (format failures pass through unwrapped). Writing: schema order, unset optional
// fields left out, the special reals as those three strings, local date-times refused.
namespace ondrel::wire {

const CodecPolicy& wireCodecPolicy();

} // namespace ondrel::wire
