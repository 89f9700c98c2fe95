#include "data/attachments/previews/attachment_preview_generator.h"

#include "data/attachments/previews/attachment_preview_storage.h"
#include "data/attachments/previews/preview_image_ops.h"
#include "data/attachments/previews/preview_isolate_worker.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/run_blocking.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace ondrel {

namespace {

constexpr double kPdfLongEdge = 1100;
constexpr int kPdfJpegQuality = 82;

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::optional<QString> existingFilePath(const AttachmentData& attachment)
{
    if (!attachment.fileInfo || !attachment.fileInfo->filePath ||
        attachment.fileInfo->filePath->isEmpty()) {
        return std::nullopt;
    }
    const QString path = *attachment.fileInfo->filePath;
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    return path;
}

struct RenderedPage
{
    QByteArray jpeg;
    int width = 0;
    int height = 0;
};

// Runs on a pool thread: the document lives and dies there, closed on every path. A document
// that cannot be opened is a failure (its text); a page that renders to nothing gives none.
std::expected<std::optional<RenderedPage>, QString> renderFirstPage(const QString& path)
{
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None) {
        document.close();
        return std::unexpected(
            QStringLiteral("The document cannot be opened (error %1)").arg(int(error)));
    }
    if (document.pageCount() < 1) {
        document.close();
        return std::optional<RenderedPage>();
    }
    const QSizeF points = document.pagePointSize(0);
    const double scale =
        AttachmentPreviewGenerator::pdfScale(std::max(points.width(), points.height()));
    const QSize size(std::max(1, int(std::lround(points.width() * scale))),
                     std::max(1, int(std::lround(points.height() * scale))));
    const QImage page = document.render(0, size);
    document.close();
    if (page.isNull()) {
        return std::optional<RenderedPage>();
    }
    QImage flat(page.size(), QImage::Format_RGB32);
    flat.fill(QColor(QStringLiteral("#ffffff")));
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, page);
    }
    std::optional<QByteArray> bytes = encodeJpeg(flat, kPdfJpegQuality);
    if (!bytes) {
        return std::unexpected(QStringLiteral("The page cannot be written as JPEG"));
    }
    return RenderedPage{.jpeg = *bytes, .width = flat.width(), .height = flat.height()};
}

// One picture download: collects the body up to the limit, aborts past it or past the time-out,
// and follows a redirect only to another http(s) address.
class ImageFetch final : public QObject
{
public:
    ImageFetch(QNetworkAccessManager& network, Clock& clock, const QUrl& url,
               std::chrono::milliseconds timeout, qint64 maxBytes, std::shared_ptr<int> count)
        : m_maxBytes(maxBytes), m_count(std::move(count))
    {
        ++*m_count;
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute,
                             QNetworkRequest::Manual);
        m_reply = network.get(request);
        m_reply->setParent(this);
        connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
            if (isWebUrl(target)) {
                emit m_reply->redirectAllowed();
            } else {
                m_reply->abort();
            }
        });
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > m_maxBytes) {
                m_reply->abort();
            }
        });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] {
            m_body.append(m_reply->readAll());
            if (m_body.size() > m_maxBytes) {
                m_tooLarge = true;
                m_reply->abort();
            }
        });
        connect(m_reply, &QNetworkReply::finished, this, [this] { finish(); });
        m_timer = clock.singleShot(timeout, [this] {
            if (m_reply && m_reply->isRunning()) {
                m_reply->abort();
            }
        });
    }

    Completer<std::optional<QByteArray>> done() const { return m_done; }

private:
    void finish()
    {
        --*m_count;
        m_timer.cancel();
        if (m_reply->isOpen()) {
            m_body.append(m_reply->readAll());
        }
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_reply->error() == QNetworkReply::NoError && !m_tooLarge && status == 200 &&
            !m_body.isEmpty() && m_body.size() <= m_maxBytes) {
            m_done.complete(m_body);
        } else {
            m_done.complete(std::nullopt);
        }
        deleteLater();
    }

    qint64 m_maxBytes;
    std::shared_ptr<int> m_count;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_tooLarge = false;
    Timer m_timer;
    Completer<std::optional<QByteArray>> m_done;
};

} // namespace

AttachmentPreviewGenerator::AttachmentPreviewGenerator(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock), m_network(std::make_unique<QNetworkAccessManager>()),
      m_log(LoggerFactory::getLogger(QStringLiteral("AttachmentPreviewGenerator")))
{
    // Nothing of the user's goes to third-party hosts: no cookies are kept between fetches.
    m_network->setCookieJar(nullptr);
}

AttachmentPreviewGenerator::~AttachmentPreviewGenerator() = default;

bool AttachmentPreviewGenerator::isOpenGraphLink(const AttachmentData& attachment)
{
    return attachment.type == AttachmentType::link &&
           attachment.viewType() == AttachmentViewType::url && attachment.linkInfo &&
           attachment.linkInfo->image && !attachment.linkInfo->image->isEmpty();
}

double AttachmentPreviewGenerator::pdfScale(double longEdge)
{
    if (longEdge <= 0) {
        return 1.0;
    }
    return std::clamp(kPdfLongEdge / longEdge, 0.1, 2.0);
}

std::optional<QString>
AttachmentPreviewGenerator::sourceSignature(const AttachmentData& attachment) const
{
    if (isOpenGraphLink(attachment)) {
        return QStringLiteral("oglink:%1").arg(*attachment.linkInfo->image);
    }
    if (!attachment.fileInfo || !attachment.fileInfo->filePath ||
        attachment.fileInfo->filePath->isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo file(*attachment.fileInfo->filePath);
    if (!file.exists()) {
        return std::nullopt;
    }
    const QDateTime modified = file.lastModified();
    if (!modified.isValid()) {
        return std::nullopt;
    }
    return QStringLiteral("%1:%2").arg(file.size()).arg(modified.toMSecsSinceEpoch());
}

bool AttachmentPreviewGenerator::hasReadableSource(const AttachmentData& attachment) const
{
    return isOpenGraphLink(attachment) || existingFilePath(attachment).has_value();
}

QCoro::Task<std::optional<QByteArray>>
AttachmentPreviewGenerator::readSourceBytes(AttachmentData attachment)
{
    if (isOpenGraphLink(attachment)) {
        co_return std::nullopt;
    }
    const std::optional<QString> path = existingFilePath(attachment);
    if (!path) {
        co_return std::nullopt;
    }
    auto job = runBlocking([path = *path] { return AttachmentPreviewStorage::readFile(path); });
    std::optional<QByteArray> bytes = co_await job;
    if (!bytes) {
        m_log->e(QStringLiteral("Failed to read original attachment bytes"));
    }
    co_return bytes;
}

QCoro::Task<std::optional<AttachmentPreviewResult>>
AttachmentPreviewGenerator::generate(AttachmentData attachment)
{
    if (isOpenGraphLink(attachment)) {
        co_return co_await generateOpenGraph(*attachment.linkInfo->image);
    }
    const std::optional<QString> path = existingFilePath(attachment);
    if (!path) {
        co_return std::nullopt;
    }
    std::optional<QString> signature = sourceSignature(attachment);
    switch (attachment.viewType()) {
    case AttachmentViewType::pdf:
        co_return co_await generatePdf(*path, std::move(signature));
    case AttachmentViewType::image:
        co_return co_await generateImage(*path, std::move(signature));
    default:
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QByteArray>> AttachmentPreviewGenerator::fetchImage(QUrl url)
{
    if (!isWebUrl(url)) {
        co_return std::nullopt;
    }
    auto* fetch = new ImageFetch(*m_network, m_clock, url, m_deps.fetchTimeout,
                                 m_deps.maxImageBytes, m_fetches);
    Completer<std::optional<QByteArray>> done = fetch->done();
    co_return co_await done.future();
}

QCoro::Task<std::optional<AttachmentPreviewResult>>
AttachmentPreviewGenerator::generateOpenGraph(QString address)
{
    std::optional<QByteArray> body = co_await fetchImage(QUrl(address, QUrl::StrictMode));
    if (!body) {
        co_return std::nullopt;
    }
    co_return co_await runJob(PreviewJobKind::ogImage, *body,
                              QStringLiteral("oglink:%1").arg(address),
                              QStringLiteral("Failed to generate OG-link preview"));
}

QCoro::Task<std::optional<AttachmentPreviewResult>>
AttachmentPreviewGenerator::runJob(PreviewJobKind kind, QByteArray source,
                                   std::optional<QString> signature, QString failureText)
{
    PreviewJobOutcome outcome = co_await m_deps.worker->run(kind, std::move(source));
    if (!outcome) {
        m_log->e(failureText, {.cause = outcome.error()});
        co_return std::nullopt;
    }
    if (!*outcome) {
        co_return std::nullopt;
    }
    const PreviewJobResult& picture = **outcome;
    co_return AttachmentPreviewResult{
        .bytes = picture.bytes,
        .mimeType = picture.isGif ? QStringLiteral("image/gif") : QStringLiteral("image/jpeg"),
        .extension = picture.isGif ? QStringLiteral("gif") : QStringLiteral("jpg"),
        .width = double(picture.width),
        .height = double(picture.height),
        .source = picture.isGif ? AttachmentPreviewSource::gif : AttachmentPreviewSource::image,
        .sourceSignature = std::move(signature)};
}

QCoro::Task<std::optional<AttachmentPreviewResult>>
AttachmentPreviewGenerator::generatePdf(QString path, std::optional<QString> signature)
{
    auto job = runBlocking([path] { return renderFirstPage(path); });
    std::expected<std::optional<RenderedPage>, QString> rendered =
        std::unexpected(QStringLiteral("not rendered"));
    try {
        rendered = co_await job;
    } catch (...) {
        m_log->e(QStringLiteral("Failed to generate PDF preview"),
                 {.ex = causeFromCurrentException()});
        co_return std::nullopt;
    }
    if (!rendered) {
        m_log->e(QStringLiteral("Failed to generate PDF preview"),
                 {.cause = textCause(rendered.error())});
        co_return std::nullopt;
    }
    if (!*rendered) {
        co_return std::nullopt;
    }
    const std::optional<RenderedPage>& page = *rendered;
    co_return AttachmentPreviewResult{.bytes = page->jpeg,
                                      .mimeType = QStringLiteral("image/jpeg"),
                                      .extension = QStringLiteral("jpg"),
                                      .width = double(page->width),
                                      .height = double(page->height),
                                      .source = AttachmentPreviewSource::pdf,
                                      .sourceSignature = std::move(signature)};
}

QCoro::Task<std::optional<AttachmentPreviewResult>>
AttachmentPreviewGenerator::generateImage(QString path, std::optional<QString> signature)
{
    // The helper reads the file itself: large files never cross the event loop.
    co_return co_await runJob(PreviewJobKind::imageFile, path.toUtf8(), std::move(signature),
                              QStringLiteral("Failed to generate image preview"));
}

} // namespace ondrel
