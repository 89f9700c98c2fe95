#pragma once

#include "api_client/wire/value.h"
#include "api_client/wire/wire_error.h"
#include "second_api_client/answer_type.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace ondrel::second_api_client {

class GeneratedMapping;

// The second client's answer decoder over `generatedMapping`, for an answer's item type T:
// an array becomes a list of its non-null elements, each decoded by the same rule; a value that
// already is a T stays; for a map type an object stays; any other object goes to the reading
// routine registered for T, and fails with the missing-factory text when there is none (booleans
// and texts never have one); anything else stays. What comes out is then handed over as the
// answer type, and a value that does not fit it fails.
//
// The result is a transfer object (RecordRef), a list of them (ListRef), a bool, a QString or,
// for untyped and map answers, a wire::JsonValue.
class CustomJsonDecoder
{
public:
    explicit CustomJsonDecoder(const GeneratedMapping& mapping);

    wire::WireResult<wire::Value> decode(const AnswerType& type,
                                         const nlohmann::ordered_json& entity) const;
    // An answer body that is not JSON: text for a text or untyped answer, a failure otherwise.
    wire::WireResult<wire::Value> decodeText(const AnswerType& type, const QString& text) const;

    // "Could not find factory for type T. Is 'T: T.fromJsonFactory' included in the
    // CustomJsonDecoder instance creation in bootstrapper?"
    static QString missingFactoryText(const QString& typeName);

private:
    const GeneratedMapping* m_mapping;
};

// `jsonDecoder`: the one decoder over the process-wide `generatedMapping`.
const CustomJsonDecoder& jsonDecoder();

} // namespace ondrel::second_api_client
