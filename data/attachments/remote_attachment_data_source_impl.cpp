#include "data/attachments/remote_attachment_data_source_impl.h"

#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/http/http_failure.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/signed_url_response_v5.h"
#include "data/attachments/remote_attachments_mapper.h"
#include "domain/attachments/attachment_view_type.h"
#include "domain/core/logger_factory.h"
#include "domain/core/string_extensions.h"
#include "domain/core/translation_provider.h"
#include "second_api_client/models/open_graph_info_response_dto.h"

#include <QUrl>

namespace ondrel {

namespace {

bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

// "Api error." with the answer's status (0 when there was none).
OndrelError apiError(int status, CausePtr cause = nullptr)
{
    return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                       .type = OndrelErrorType::apiError,
                       .code = status,
                       .cause = std::move(cause)};
}

OndrelError known(QString message)
{
    return OndrelError{.message = std::move(message), .type = OndrelErrorType::known, .code = 0};
}

// A failed request of one of the REST clients: its answer's status when it had one.
OndrelError failedRequest(const api_client::RequestFailure& failure)
{
    return apiError(failure.response ? failure.response->statusCode : 0, causeOf(failure));
}

} // namespace

RemoteAttachmentDataSourceImpl::RemoteAttachmentDataSourceImpl(OndrelApi& api)
    : RemoteAttachmentDataSourceImpl(api, Deps{})
{}

RemoteAttachmentDataSourceImpl::RemoteAttachmentDataSourceImpl(OndrelApi& api, Deps deps)
    : m_api(api), m_deps(std::move(deps)),
      m_log(LoggerFactory::getLogger(QStringLiteral("RemoteAttachmentDataSourceImpl")))
{}

QCoro::Task<Result<QString>>
RemoteAttachmentDataSourceImpl::fetchPreSignedUrlToDownload(QString serverId)
{
    HttpResult answer = co_await m_api.getAttachmentsSignedurl(serverId);
    if (!answer) {
        // The failure's text names the service's address only, never a signed one.
        m_log->w(QStringLiteral("Signed download URL request failed: ") +
                 answer.error().describe());
        co_return std::unexpected(ondrelErrorFromException(answer.error()));
    }
    const int status = answer->statusCode;
    const QString url = answer->body.text().trimmed();
    if (isSuccessStatus(status) && !url.isEmpty()) {
        co_return url;
    }
    co_return std::unexpected(
        ondrelErrorFromStatusCode(status == 0 ? std::nullopt : std::optional(status)));
}

QCoro::Task<Result<QString>>
RemoteAttachmentDataSourceImpl::fetchPreSignedUrlToUpload(QString attachmentId, QString mimeType,
                                                          QString idempotencyKey)
{
    auto answer = co_await m_api.postAttachmentsSignedurlV5(attachmentId, idempotencyKey, mimeType);
    if (!answer) {
        m_log->w(QStringLiteral("Signed upload URL request failed for ") + attachmentId);
        co_return std::unexpected(failedRequest(answer.error()));
    }
    const int status = answer->raw.statusCode;
    if (!isSuccessStatus(status)) {
        co_return std::unexpected(apiError(status));
    }
    // Only the first entry is read: the request names one file.
    if (answer->data && !answer->data->isEmpty()) {
        const std::optional<QString> url = answer->data->at(0).url();
        if (url && !url->isEmpty()) {
            co_return *url;
        }
    }
    co_return std::unexpected(apiError(status));
}

QCoro::Task<Result<AttachmentLinkInfo>>
RemoteAttachmentDataSourceImpl::fetchOpenGraphInfo(QString url)
{
    if (!isUrl(url)) {
        const QString key = QString::fromLatin1(kInvalidUrlKey);
        const std::optional<QString> text =
            m_deps.translations ? m_deps.translations->translate(key) : std::nullopt;
        co_return std::unexpected(known(text.value_or(key)));
    }
    if (isProductLink(url)) {
        co_return std::unexpected(known(QString::fromLatin1(kInternalLinkMessage)));
    }
    auto answer = co_await m_api.getOpenGraphInfo(url);
    if (!answer) {
        co_return std::unexpected(failedRequest(answer.error()));
    }
    const int status = answer->statusCode();
    if (!isSuccessStatus(status)) {
        co_return std::unexpected(apiError(status));
    }
    std::optional<AttachmentLinkInfo> info =
        RemoteAttachmentsMapper::fromOpenGraphResponseV2(url, answer->base);
    if (!info) {
        co_return std::unexpected(apiError(status));
    }
    co_return std::move(*info);
}

bool RemoteAttachmentDataSourceImpl::isProductLink(const QString& url) const
{
    if (m_deps.isProductLink) {
        return m_deps.isProductLink(url);
    }
    return isOndrelAppHost(QUrl(url.trimmed()).host());
}

} // namespace ondrel
