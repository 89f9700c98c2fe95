#pragma once

#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class Contact;
class ContactInfoResponse;
class CreateContactInfo;
class PublicContactInfo;
class UserIndex;
class UserSearchParameters;

// The second client's contact operations: the contact search by user id, contact discovery by
// hashed address, the public card of a user and the index of contact changes. A path value fills
// exactly one segment; an absent or empty one, "." or ".." is refused before anything is sent. A
// call keeps the service alive until it ends.
class ContactOperations
{
public:
    explicit ContactOperations(std::shared_ptr<const Swagger> swagger);

    // POST /contacts: one bad contact fails the whole answer.
    QCoro::Task<SwaggerResult<wire::List<Contact>>> contactsPost(UserSearchParameters body) const;
    // POST /contact-info
    QCoro::Task<SwaggerResult<ContactInfoResponse>> contactInfoPost(CreateContactInfo body) const;
    // GET /public/contact/{userId}
    QCoro::Task<SwaggerResult<PublicContactInfo>> publicContactUserIdGet(QString userId) const;
    // GET /v3/contact-ids?last_updated_at=...: no query when no time is given.
    QCoro::Task<SwaggerResult<wire::List<UserIndex>>>
    v3ContactIdsGet(std::optional<QString> lastUpdatedAt) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
