#include "data/attachments/remote_attachments_mapper.h"

#include "api_client/wire/json_value.h"
#include "data/messages/mappers/message_mapper_v2.h"
#include "domain/core/json_utils.h"

#include <QUrl>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using Json = nlohmann::ordered_json;

// Reads texts from one answer; the first value of the wrong kind spoils the whole answer.
class TextReader
{
public:
    // The text under `key`; missing and null read as none.
    std::optional<QString> textAt(const Json& object, const char* key)
    {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) {
            return std::nullopt;
        }
        if (!it->is_string()) {
            m_wrongKind = true;
            return std::nullopt;
        }
        return QString::fromStdString(it->get<std::string>());
    }

    // A text, an object's "url", or the "url" of a list's first element (the empty text when
    // the object has none); anything else is no image.
    QString imageOf(const Json& data)
    {
        const auto it = data.find("og:image");
        if (it == data.end()) {
            return {};
        }
        if (it->is_string()) {
            return QString::fromStdString(it->get<std::string>());
        }
        const Json* holder = it->is_object()                    ? &*it
                             : (it->is_array() && !it->empty()) ? &it->front()
                                                                : nullptr;
        if (!holder) {
            return {};
        }
        if (!holder->is_object()) {
            m_wrongKind = true;
            return {};
        }
        return textAt(*holder, "url").value_or(QString());
    }

    bool wrongKind() const { return m_wrongKind; }

private:
    bool m_wrongKind = false;
};

QString withoutWww(QString host)
{
    return host.remove(QStringLiteral("www."));
}

// Each space-separated word: first letter upper case, the rest lower case.
QString capitalizedWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (!word.isEmpty()) {
            word = word.left(1).toUpper() + word.mid(1).toLower();
        }
    }
    return words.join(QLatin1Char(' '));
}

// The page named after its host: "www.shop.example.com" is "Shop"; a host without a dot is
// used as it is.
QString titleFromAddress(const QUrl& address)
{
    const QString host = address.host();
    const QString name = withoutWww(host.isEmpty() ? address.path() : host);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : capitalizedWords(name.left(dot));
}

api_client::AttachmentType requestType(AttachmentType type)
{
    using Wire = api_client::AttachmentType;
    switch (type) {
    case AttachmentType::link:
    case AttachmentType::askId:
        return Wire::link;
    case AttachmentType::file:
        return Wire::file;
    case AttachmentType::location:
        return Wire::location;
    case AttachmentType::aiResponseId:
        return Wire::aiResponseId;
    case AttachmentType::aiPromptId:
        return Wire::aiPromptId;
    case AttachmentType::actionItem:
        return Wire::actionItemId;
    }
    return Wire::link;
}

api_client::AttachmentStatus requestStatus(ServerAttachmentStatus status)
{
    using Wire = api_client::AttachmentStatus;
    switch (status) {
    case ServerAttachmentStatus::initializing:
        return Wire::initializing;
    case ServerAttachmentStatus::uploading:
        return Wire::uploading;
    case ServerAttachmentStatus::failed:
        return Wire::failed;
    case ServerAttachmentStatus::uploaded:
    case ServerAttachmentStatus::complete:
        return Wire::uploaded;
    }
    return Wire::uploaded;
}

} // namespace

std::optional<AttachmentLinkInfo>
RemoteAttachmentsMapper::fromOpenGraphResponseV2(const QString& url,
                                                 const api_client::RawResponse& answer)
{
    if (const auto* decoded = std::get_if<wire::JsonValue>(&answer.body)) {
        return fromOpenGraphResponseV2(url, decoded->get());
    }
    if (const auto* text = std::get_if<QString>(&answer.body)) {
        Result<Json> parsed = json::parse(text->toUtf8());
        if (parsed) {
            return fromOpenGraphResponseV2(url, *parsed);
        }
    }
    return std::nullopt;
}

std::optional<AttachmentLinkInfo>
RemoteAttachmentsMapper::fromOpenGraphResponseV2(const QString& url, const Json& body)
{
    if (!body.is_object()) {
        return std::nullopt;
    }
    const auto dataIt = body.find("data");
    if (dataIt == body.end() || !dataIt->is_object()) {
        return std::nullopt;
    }
    const Json& data = *dataIt;
    TextReader read;
    QString title = read.textAt(data, "og:title").value_or(QString());
    std::optional<QString> siteName = read.textAt(data, "og:site_name");
    if (!siteName) {
        siteName = read.textAt(data, "alIosAppName");
    }
    if (!siteName) {
        siteName = read.textAt(data, "alAndroidAppName");
    }
    const QString image = read.imageOf(data);
    const QString favicon = read.textAt(data, "favicon").value_or(QString());
    const QUrl requestAddress(read.textAt(data, "requestUrl").value_or(QString()));
    if (read.wrongKind()) {
        return std::nullopt;
    }
    if (title.isEmpty()) {
        title = titleFromAddress(requestAddress);
    }
    return AttachmentLinkInfo{
        .title = title,
        .description = withoutWww(requestAddress.host()),
        .siteName = siteName.value_or(QString()),
        .image = image,
        .favIcon = favicon,
        .link = url,
    };
}

wire::WireResult<api_client::RequestAttachment>
RemoteAttachmentsMapper::toV2RequestAttachment(const Attachment& attachment)
{
    return api_client::RequestAttachment::make([&](api_client::RequestAttachmentBuilder& b) {
        b.type(requestType(attachment.type)).link(attachment.link.value_or(QString()));
        if (attachment.clientId) {
            b.clientId(*attachment.clientId);
        }
        if (attachment.createdAt) {
            // The wire takes UTC times only; the instant is the same.
            b.createdAt(attachment.createdAt->toUtc());
        }
        if (attachment.type == AttachmentType::link) {
            return;
        }
        if (attachment.filename) {
            b.filename(*attachment.filename);
        }
        if (attachment.mimeType) {
            b.mimeType(*attachment.mimeType);
        }
        if (attachment.percentComplete) {
            b.percentComplete(wire::Number::real(*attachment.percentComplete));
        }
        if (attachment.lengthInBytes) {
            b.lengthInBytes(wire::Number::integer(*attachment.lengthInBytes));
        }
        b.status(requestStatus(attachment.serverStatus));
    });
}

std::optional<Attachment>
RemoteAttachmentsMapper::fromSwaggerAttachmentV2(const api_client::Attachment& wire)
{
    return MessageMapperV2::fromSwaggerAttachment(wire);
}

QList<second_api_client::RequestAttachment>
RemoteAttachmentsMapper::toSwaggerAddLinksAttachmentsList(const QStringList& links)
{
    QList<second_api_client::RequestAttachment> requests;
    for (const QString& link : links) {
        auto request = second_api_client::RequestAttachment::make(
            [&](second_api_client::RequestAttachmentBuilder& b) { b.link(link); });
        if (request) {
            requests.append(std::move(*request));
        }
    }
    return requests;
}

} // namespace ondrel
