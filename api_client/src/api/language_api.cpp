#include "api_client/src/api/language_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<wire::List<Language>>> LanguageApi::languageControllerGetAll() const
{
    return callOperation<wire::List<Language>>(
        m_frame, publicShape(operationShape("GET", "/languages/all")));
}

} // namespace ondrel::api_client
