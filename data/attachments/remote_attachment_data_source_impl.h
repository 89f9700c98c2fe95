#pragma once

#include "domain/attachments/remote_attachment_data_source.h"

#include <functional>
#include <memory>

namespace ondrel {

class OndrelApi;
class OndrelLogger;
class TranslationProvider;

// Over the `OndrelApi` facade: the signed download address (plain text), the signed upload
// address (the first entry of the answer) and a page's link preview (through the second client).
// Every failure becomes an `OndrelError`: the download address maps the status (403 forbidden,
// 404 not found, else "Api error." with the code), the other two answer "Api error." with the
// status (0 when there was none). Signed addresses are never logged.
class RemoteAttachmentDataSourceImpl final : public RemoteAttachmentDataSource
{
public:
    struct Deps
    {
        // Whether a link is one of the product's own (its scheme, its web hosts, the local
        // development server); null: the service's web hosts only.
        std::function<bool(const QString&)> isProductLink = {};
        // The text of "invalid_url"; null: the key itself.
        std::shared_ptr<TranslationProvider> translations = nullptr;
    };

    explicit RemoteAttachmentDataSourceImpl(OndrelApi& api);
    RemoteAttachmentDataSourceImpl(OndrelApi& api, Deps deps);

    QCoro::Task<Result<QString>> fetchPreSignedUrlToDownload(QString serverId) override;
    QCoro::Task<Result<QString>> fetchPreSignedUrlToUpload(QString attachmentId, QString mimeType,
                                                           QString idempotencyKey) override;
    QCoro::Task<Result<AttachmentLinkInfo>> fetchOpenGraphInfo(QString url) override;

    // The error of a text that is no web address ("invalid_url", translated) and of one of the
    // product's own links ("internal_ondrel_link").
    static constexpr const char* kInvalidUrlKey = "invalid_url";
    static constexpr const char* kInternalLinkMessage = "internal_ondrel_link";

private:
    bool isProductLink(const QString& url) const;

    OndrelApi& m_api;
    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
