#include "second_api_client/operations/contact_operations.h"

#include "second_api_client/models/contact.h"
#include "second_api_client/models/contact_info_response.h"
#include "second_api_client/models/create_contact_info.h"
#include "second_api_client/models/public_contact_info.h"
#include "second_api_client/models/user_index.h"
#include "second_api_client/models/user_search_parameters.h"

namespace ondrel::second_api_client {

ContactOperations::ContactOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<wire::List<Contact>>>
ContactOperations::contactsPost(UserSearchParameters body) const
{
    return callOn<wire::List<Contact>>(
        m_swagger, {"POST", QStringLiteral("/contacts"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<ContactInfoResponse>>
ContactOperations::contactInfoPost(CreateContactInfo body) const
{
    return callOn<ContactInfoResponse>(
        m_swagger, {"POST", QStringLiteral("/contact-info"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<PublicContactInfo>>
ContactOperations::publicContactUserIdGet(QString userId) const
{
    return callOn<PublicContactInfo>(
        m_swagger,
        {"GET", QStringLiteral("/public/contact/{userId}"), {pathArgument("userId", userId)}});
}

QCoro::Task<SwaggerResult<wire::List<UserIndex>>>
ContactOperations::v3ContactIdsGet(std::optional<QString> lastUpdatedAt) const
{
    SwaggerQuery query;
    query.addText(QStringLiteral("last_updated_at"), std::move(lastUpdatedAt));
    return callOn<wire::List<UserIndex>>(
        m_swagger, {"GET", QStringLiteral("/v3/contact-ids"), {}, std::move(query)});
}

} // namespace ondrel::second_api_client
