#include "data/messages/mappers/remote_attachment_types.h"

namespace ondrel {

std::optional<AttachmentType>
AttachmentTypeExtensions::fromSwagger(second_api_client::AttachmentType type,
                                      const std::optional<QString>& link)
{
    using Wire = second_api_client::AttachmentType;
    switch (type) {
    case Wire::link:
        return AttachmentType::link;
    case Wire::file:
        return AttachmentType::file;
    case Wire::location:
        return AttachmentType::location;
    case Wire::aiResponseId:
        return AttachmentType::aiResponseId;
    case Wire::aiPromptId:
        return AttachmentType::aiPromptId;
    case Wire::actionItemId:
        return AttachmentType::actionItem;
    case Wire::swaggerGeneratedUnknown:
        break;
    }
    return attachmentTypeFromUnknownWireType(link);
}

std::optional<AttachmentType>
AttachmentTypeExtensionsV2::fromSwagger(api_client::AttachmentType type,
                                        const std::optional<QString>& link)
{
    using Wire = api_client::AttachmentType;
    switch (type) {
    case Wire::link:
        return AttachmentType::link;
    case Wire::file:
        return AttachmentType::file;
    case Wire::location:
        return AttachmentType::location;
    case Wire::aiResponseId:
        return AttachmentType::aiResponseId;
    case Wire::aiPromptId:
        return AttachmentType::aiPromptId;
    case Wire::askId:
        return AttachmentType::askId;
    case Wire::actionItemId:
        return AttachmentType::actionItem;
    case Wire::unknownDefaultOpenApi:
        break;
    }
    return attachmentTypeFromUnknownWireType(link);
}

ServerAttachmentStatus ServerAttachmentStatusExtensions::fromSwaggerV2(
    const std::optional<api_client::AttachmentStatus>& status)
{
    if (!status) {
        return ServerAttachmentStatus::uploaded;
    }
    using Wire = api_client::AttachmentStatus;
    switch (*status) {
    case Wire::initializing:
        return ServerAttachmentStatus::initializing;
    case Wire::uploading:
        return ServerAttachmentStatus::uploading;
    case Wire::uploaded:
        return ServerAttachmentStatus::uploaded;
    case Wire::failed:
        return ServerAttachmentStatus::failed;
    case Wire::unknownDefaultOpenApi:
        break;
    }
    return ServerAttachmentStatus::uploaded;
}

} // namespace ondrel
