#pragma once

#include "api/http/http_failure.h"
#include "api/http/http_response.h"
#include "api_client/frame/request_options.h"

// The HTTP client's answers and failures as both generated clients see them (api_client's
// RawResponse and RequestFailure): the one conversion their transports share.
namespace ondrel {

// How a transport takes an answer's body.
using AnswerBodyReader = api_client::RawResponse::Body (*)(const HttpResponse& response);

// The body as the HTTP client decoded it: JSON as JSON, text as text, bytes as UTF-8 text.
api_client::RawResponse::Body decodedAnswerBody(const HttpResponse& response);

// Status, headers, redirects and the options as the generated client sent them, their extras
// included (the credential headers the chain added stay out); the body by `readBody`.
api_client::RawResponse toRawResponse(const HttpResponse& response,
                                      api_client::RequestOptions options,
                                      AnswerBodyReader readBody);
// A failure, its answer (when it has one) converted as above; the HTTP failure stays its cause.
api_client::RequestFailure toRequestFailure(const HttpFailure& failure,
                                            api_client::RequestOptions options,
                                            AnswerBodyReader readBody);

} // namespace ondrel
