#include "api/chain/raw_answer.h"

namespace ondrel {

namespace {

api_client::RequestFailure::Kind frameKindOf(HttpFailureKind kind)
{
    using Kind = api_client::RequestFailure::Kind;
    switch (kind) {
    case HttpFailureKind::connectionTimeout:
        return Kind::connectionTimeout;
    case HttpFailureKind::sendTimeout:
        return Kind::sendTimeout;
    case HttpFailureKind::receiveTimeout:
        return Kind::receiveTimeout;
    case HttpFailureKind::badCertificate:
        return Kind::badCertificate;
    case HttpFailureKind::badResponse:
        return Kind::badResponse;
    case HttpFailureKind::cancel:
        return Kind::cancel;
    case HttpFailureKind::connectionError:
        return Kind::connectionError;
    case HttpFailureKind::unknown:
        break;
    }
    return Kind::unknown;
}

} // namespace

api_client::RawResponse::Body decodedAnswerBody(const HttpResponse& response)
{
    switch (response.body.kind()) {
    case HttpBody::Kind::none:
    case HttpBody::Kind::multipart:
        break;
    case HttpBody::Kind::text:
        return response.body.text();
    case HttpBody::Kind::bytes:
        return QString::fromUtf8(response.body.bytes());
    case HttpBody::Kind::json:
        return wire::JsonValue(response.body.jsonDocument());
    }
    return {};
}

api_client::RawResponse toRawResponse(const HttpResponse& response,
                                      api_client::RequestOptions options, AnswerBodyReader readBody)
{
    api_client::RawResponse raw;
    raw.extra = options.extra;
    raw.requestOptions = std::move(options);
    raw.statusCode = response.statusCode;
    raw.statusMessage = response.statusMessage;
    for (const auto& [name, values] : response.headers.entries()) {
        for (const QString& value : values) {
            raw.headers.append({name.toLatin1(), value.toUtf8()});
        }
    }
    raw.isRedirect = !response.redirects.empty();
    for (const HttpRedirect& redirect : response.redirects) {
        raw.redirects.append(redirect.location);
    }
    raw.body = readBody(response);
    return raw;
}

api_client::RequestFailure toRequestFailure(const HttpFailure& failure,
                                            api_client::RequestOptions options,
                                            AnswerBodyReader readBody)
{
    api_client::RequestFailure converted;
    converted.kind = frameKindOf(failure.kind);
    if (failure.response) {
        converted.response = toRawResponse(*failure.response, options, readBody);
    }
    converted.requestOptions = std::move(options);
    converted.cause = std::make_shared<HttpFailureCause>(failure);
    return converted;
}

} // namespace ondrel
