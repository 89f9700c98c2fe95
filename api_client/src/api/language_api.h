#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/language.h"

namespace ondrel::api_client {

// The service's catalogue of languages, readable before sign-in: the operation carries no
// credential scheme. Made for one call.
class LanguageApi
{
public:
    explicit LanguageApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit LanguageApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<wire::List<Language>>> languageControllerGetAll() const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
