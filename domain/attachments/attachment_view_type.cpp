#include "domain/attachments/attachment_view_type.h"

#include "domain/attachments/attachment_link_settings.h"
#include "domain/attachments/gifs_providers.h"

#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace ondrel {

using V = AttachmentViewType;

const EnumTable<AttachmentViewType, 15> kAttachmentViewTypeNames{{
    {V::pdf, "pdf"},
    {V::gif, "gif"},
    {V::image, "image"},
    {V::video, "video"},
    {V::markdown, "markdown"},
    {V::html, "html"},
    {V::text, "text"},
    {V::audio, "audio"},
    {V::otherFile, "otherFile"},
    {V::url, "url"},
    {V::gifLink, "gifLink"},
    {V::ondrel, "ondrel"},
    {V::agentSettings, "agentSettings"},
    {V::agentSetupGuide, "agentSetupGuide"},
    {V::ask, "ask"},
}};

namespace {

constexpr const char* kGenericBinary = "application/octet-stream";

// The agent page patterns for the current web domain, built once per domain and thread.
struct AgentLinkPatterns
{
    QString domain;
    QRegularExpression settings;
    QRegularExpression setupGuide;
};

const AgentLinkPatterns& agentLinkPatterns()
{
    thread_local AgentLinkPatterns patterns;
    const QString domain = AttachmentLinkSettings::current()->webDomain;
    if (patterns.domain != domain || !patterns.settings.isValid()) {
        // The domain is a setting, escaped as literal text; the id and name are one path segment.
        const QString origin = QStringLiteral("\\Ahttps?://(?:[A-Za-z0-9-]+\\.)*") +
                               QRegularExpression::escape(domain) +
                               QStringLiteral("/a/agents/([^/?#]+)/");
        const QString tail = QStringLiteral("/?(?:[?#].*)?\\z");
        patterns.domain = domain;
        patterns.settings = QRegularExpression(origin + QStringLiteral("settings") + tail);
        patterns.setupGuide =
            QRegularExpression(origin + QStringLiteral("integrations/([^/?#]+)") + tail);
    }
    return patterns;
}

// Strict percent-decoding: every "%" starts two hexadecimal digits and the bytes are UTF-8.
std::optional<QString> percentDecoded(const QString& text)
{
    static const QRegularExpression malformed(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (malformed.match(text).hasMatch()) {
        return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return decoded;
}

std::optional<QString> mimeTypeForName(const std::optional<QString>& name)
{
    if (!name || name->isEmpty()) {
        return std::nullopt;
    }
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(*name, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault()) {
        return std::nullopt;
    }
    return type.name();
}

} // namespace

bool isFileViewType(AttachmentViewType type)
{
    switch (type) {
    case V::image:
    case V::video:
    case V::gif:
    case V::markdown:
    case V::text:
    case V::html:
    case V::otherFile:
        return true;
    default:
        return false;
    }
}

AttachmentViewType viewTypeOfMimeType(const QString& mimeType)
{
    const std::pair<const char*, AttachmentViewType> rules[] = {
        {"image/gif", V::gif},       {"image", V::image},       {"video", V::video},
        {"application/pdf", V::pdf}, {"markdown", V::markdown}, {"html", V::html},
        {"text/plain", V::text},     {"audio", V::audio},
    };
    for (const auto& [part, type] : rules) {
        if (mimeType.contains(QLatin1String(part))) {
            return type;
        }
    }
    return V::otherFile;
}

AttachmentViewType viewTypeOfLink(const QString& link)
{
    if (isGifLink(link)) {
        return V::gifLink;
    }
    if (extractAgentSettingsId(link)) {
        return V::agentSettings;
    }
    if (extractAgentSetupGuide(link)) {
        return V::agentSetupGuide;
    }
    const auto settings = AttachmentLinkSettings::current();
    if (!link.contains(settings->webDomain) && !link.contains(settings->shortLinkDomain)) {
        return V::url;
    }
    // Only the app's own hosts open in the app; containing the domain's text is not enough
    // ("notondrel.com", "ondrel.com.example.net").
    const QUrl url(link);
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return web && isOndrelAppHost(url.host()) ? V::ondrel : V::url;
}

AttachmentViewType getAttachmentViewType(const std::optional<QString>& link,
                                         const std::optional<QString>& mimeType)
{
    if (mimeType) {
        return viewTypeOfMimeType(*mimeType);
    }
    if (!link) {
        return V::otherFile;
    }
    return viewTypeOfLink(*link);
}

std::optional<QString> resolveAttachmentMimeTypeForViewType(const AttachmentViewSource& source)
{
    const std::optional<QString>& declared = source.mimeType;
    std::optional<AttachmentViewType> declaredView;
    if (declared && *declared != QLatin1String(kGenericBinary)) {
        declaredView = viewTypeOfMimeType(*declared);
    }
    if (declaredView && *declaredView != V::otherFile && *declaredView != V::text) {
        return declared;
    }

    std::optional<QString> guess = mimeTypeForName(source.filePath);
    if (!guess) {
        guess = mimeTypeForName(source.fileName);
    }
    if (!guess) {
        guess = mimeTypeForName(source.displayName);
    }
    if (!guess && source.type == AttachmentType::file && source.link && !source.link->isEmpty()) {
        const QUrl url(*source.link);
        if (url.isValid()) {
            guess = mimeTypeForName(url.path());
        }
    }

    if (declaredView) {
        if (!guess) {
            return declared;
        }
        const AttachmentViewType guessedView = viewTypeOfMimeType(*guess);
        if (guessedView == V::otherFile || guessedView == *declaredView) {
            return declared;
        }
    }
    return guess ? guess : declared;
}

AttachmentViewType resolveAttachmentViewType(const AttachmentViewSource& source)
{
    switch (source.type) {
    case AttachmentType::askId:
        return V::ask;
    case AttachmentType::link:
        return getAttachmentViewType(source.link, std::nullopt);
    default:
        return getAttachmentViewType(source.link, resolveAttachmentMimeTypeForViewType(source));
    }
}

std::optional<QString> extractAgentSettingsId(const QString& link)
{
    const QRegularExpressionMatch match = agentLinkPatterns().settings.match(link);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1);
}

std::optional<AgentSetupGuideLink> extractAgentSetupGuide(const QString& link)
{
    const QRegularExpressionMatch match = agentLinkPatterns().setupGuide.match(link);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString name = match.captured(2);
    return AgentSetupGuideLink{.agentId = match.captured(1),
                               .integrationName = percentDecoded(name).value_or(name)};
}

bool isOndrelAppHost(const QString& host)
{
    const QString lower = host.toLower();
    const auto settings = AttachmentLinkSettings::current();
    for (const QString& domain : {settings->webDomain, settings->shortLinkDomain}) {
        if (lower == domain) {
            return true;
        }
        for (const char* prefix : {"www.", "dev.", "stage.", "embed."}) {
            if (lower == QLatin1String(prefix) + domain) {
                return true;
            }
        }
    }
    return false;
}

bool isOtherOndrelServiceLink(const QString& link)
{
    const QUrl url(link);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        return false;
    }
    const QString host = url.host().toLower();
    const auto settings = AttachmentLinkSettings::current();
    const bool onService = host.endsWith(QLatin1Char('.') + settings->webDomain) ||
                           host.endsWith(QLatin1Char('.') + settings->shortLinkDomain);
    return onService && !isOndrelAppHost(host);
}

} // namespace ondrel
