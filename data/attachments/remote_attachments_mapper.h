#pragma once

#include "api_client/frame/request_options.h"
#include "api_client/src/model/attachment.h"
#include "api_client/src/model/request_attachment.h"
#include "api_client/wire/wire_error.h"
#include "domain/attachments/attachment.h"
#include "domain/attachments/attachment_data_parts.h"
#include "second_api_client/models/request_attachment.h"

#include <QList>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// The attachment layer's conversions between the service's answers and requests and the
// domain's records. Stateless.
class RemoteAttachmentsMapper
{
public:
    // A link-preview answer ({"data": {...}}) for the page `url`, read key by key: title,
    // site name (or the app names), image (text, object or list), favicon, and the request
    // address, whose host (without "www.") describes the page and names it when the answer has no
    // title. Nothing when the answer cannot be read (no JSON, "data" not an object, a value of
    // the wrong kind).
    static std::optional<AttachmentLinkInfo>
    fromOpenGraphResponseV2(const QString& url, const api_client::RawResponse& answer);
    static std::optional<AttachmentLinkInfo>
    fromOpenGraphResponseV2(const QString& url, const nlohmann::ordered_json& body);

    // What the service is told of one attachment: kind, link (the empty text without one),
    // client id and creation time; files and the other kinds also their name, type, size,
    // percentage and upload status. An ask is sent as a link.
    static wire::WireResult<api_client::RequestAttachment>
    toV2RequestAttachment(const Attachment& attachment);
    // None when the wire kind has no domain counterpart.
    static std::optional<Attachment> fromSwaggerAttachmentV2(const api_client::Attachment& wire);
    // One link attachment per text, in order.
    static QList<second_api_client::RequestAttachment>
    toSwaggerAddLinksAttachmentsList(const QStringList& links);
};

} // namespace ondrel
