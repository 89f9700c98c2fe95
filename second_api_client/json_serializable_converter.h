#pragma once

#include "second_api_client/chopper_request.h"

#include <QByteArray>
#include <QString>
#include <expected>
#include <optional>

namespace ondrel::second_api_client {

class CustomJsonDecoder;

// `JsonSerializableConverter`: how the second client turns request bodies into JSON and answer
// bodies into transfer objects.
class JsonSerializableConverter
{
public:
    explicit JsonSerializableConverter(const CustomJsonDecoder* decoder = nullptr);

    // The first member of the chain: a body is written by its transfer objects' writers, and the
    // request gets "content-type: application/json" unless it names a content type. A request
    // without a body gets neither. A body that cannot be written (a number that is not finite)
    // fails the call before anything is sent.
    std::expected<ChopperRequest, api_client::RequestFailure>
    convertRequest(ChopperRequest request, const std::optional<TransferBody>& body) const;

    // The member next to the transfer. A status outside 200 to 299 keeps no body and carries the
    // raw body text as its error; an empty body gives no body; otherwise the text is parsed as
    // JSON (text that is not JSON stays text) and decoded for the request's answer type. A body
    // that does not decode fails the call, carrying the answer.
    std::expected<ChopperResponse, api_client::RequestFailure>
    convertResponse(api_client::RawResponse raw, const AnswerType& answer) const;

    // The text of an answer's bytes: UTF-8 for "application/json" and "application/vnd.api+json"
    // whatever charset follows; otherwise the charset the content type names, and ISO-8859-1 when
    // it names none or one this client does not know.
    static QString bodyText(const QByteArray& bytes, const QString& contentType);

private:
    const CustomJsonDecoder* m_decoder;
};

} // namespace ondrel::second_api_client
