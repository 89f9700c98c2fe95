#pragma once

#include "api_client/wire/json_codec.h"

#include <nlohmann/json_fwd.hpp>

// The second client's rules for the shared JSON codec (api_client/wire/json_codec.h), and its
// entry points for the transfer objects and enumerations.
//
// Reading: keys are matched exactly and unknown keys ignored; a missing key reads as null; text,
// booleans, numbers (any JSON number, held as a double; "5" is refused), date-times (ISO 8601;
// with "Z" or an offset held as UTC, without as local time) and nested objects must have their
// JSON kind; lists and maps read null as empty and refuse null items; enumerations match their
// wire texts ignoring case and never fail. Fields are read in table order and the first broken
// rule fails the whole read, naming the object and the key ("Folder \"id\": ...").
// Writing: every key in table order, null for what is unset; numbers as reals ("5.0"); date-times
// with milliseconds, microseconds when not zero, and "Z" for UTC values; enumerations as their
// wire text, `swaggerGeneratedUnknown` as null. Not-a-number and the infinities are refused, and
// so is `swaggerGeneratedUnknown` inside a list of enumerations (it has no wire text).
namespace ondrel::transfer {

class TransferEnumSchema;

using wire::kMaxReadDepth;

wire::WireResult<wire::RecordRef> readObject(const nlohmann::ordered_json& json,
                                             const wire::RecordSchema& schema);
// Any field type of the family (a list of objects, a map, ...), by the rules of a field.
wire::WireResult<wire::Value> readValue(const nlohmann::ordered_json& json,
                                        const wire::TypeDescriptor& type);
// The enumeration reading rule: a text matched ignoring case (no match: 0, the unknown value);
// anything that is not text (null stands for a missing key too) gives `fallback`.
int readEnumOrdinal(const nlohmann::ordered_json& json, const TransferEnumSchema& schema,
                    int fallback);

wire::WireResult<nlohmann::ordered_json> writeValue(const wire::Value& value,
                                                    const wire::TypeDescriptor& type);

// Typed forms for code that only sees the JSON type as a template argument (so headers need no
// more than json_fwd.hpp); defined for nlohmann::ordered_json only, in the codec.
template <class J>
wire::WireResult<J> writeValueAs(const wire::Value& value, const wire::TypeDescriptor& type);
template <class J> wire::WireResult<J> writeObjectAs(const wire::RecordRef& record);

} // namespace ondrel::transfer
