#pragma once

#include "api_client/src/model/attachment_status.h"
#include "api_client/src/model/attachment_type.h"
#include "domain/attachments/attachment_enums.h"
#include "second_api_client/models/attachment_type.h"

// The kinds and upload states of the two clients' attachment models in the domain's terms.
namespace ondrel {

class AttachmentTypeExtensions
{
public:
    // The second client's kind; a kind it does not know is an ask when the link is an ask
    // reference, else none (the attachment is left out).
    static std::optional<AttachmentType> fromSwagger(second_api_client::AttachmentType type,
                                                     const std::optional<QString>& link);
};

class AttachmentTypeExtensionsV2
{
public:
    // The first client's kind, with the same ask-reference test for a kind it does not know.
    static std::optional<AttachmentType> fromSwagger(api_client::AttachmentType type,
                                                     const std::optional<QString>& link);
};

class ServerAttachmentStatusExtensions
{
public:
    // Absent and unknown give `uploaded`.
    static ServerAttachmentStatus
    fromSwaggerV2(const std::optional<api_client::AttachmentStatus>& status);
};

} // namespace ondrel
