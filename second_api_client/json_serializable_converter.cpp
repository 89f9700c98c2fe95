#include "second_api_client/json_serializable_converter.h"

#include "api_client/wire/wire_error.h"
#include "domain/core/json_utils.h"
#include "second_api_client/custom_json_decoder.h"
#include "second_api_client/transfer/transfer_codec.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <nlohmann/json.hpp>

namespace ondrel::second_api_client {

namespace {

QString rawText(const api_client::RawResponse& raw)
{
    if (const auto* text = std::get_if<QString>(&raw.body)) {
        return *text;
    }
    if (const auto* json = std::get_if<wire::JsonValue>(&raw.body)) {
        return QString::fromStdString(
            json->get().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    return {};
}

QString mediaType(const QString& contentType)
{
    return contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

std::optional<QString> charsetOf(const QString& contentType)
{
    const QStringList parts = contentType.split(QLatin1Char(';'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        if (part.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            QString name = part.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) &&
                name.endsWith(QLatin1Char('"'))) {
                name = name.mid(1, name.size() - 2);
            }
            return name;
        }
    }
    return std::nullopt;
}

} // namespace

JsonSerializableConverter::JsonSerializableConverter(const CustomJsonDecoder* decoder)
    : m_decoder(decoder ? decoder : &jsonDecoder())
{}

std::expected<ChopperRequest, api_client::RequestFailure>
JsonSerializableConverter::convertRequest(ChopperRequest request,
                                          const std::optional<TransferBody>& body) const
{
    if (!body) {
        return request;
    }
    wire::WireResult<nlohmann::ordered_json> written =
        transfer::writeValue(body->value, *body->type);
    if (!written) {
        return std::unexpected(
            api_client::RequestFailure::unknown(written.error(), std::move(request.options)));
    }
    if (request.options.contentType.isEmpty()) {
        request.options.contentType = QStringLiteral("application/json");
    }
    request.options.jsonBody = wire::JsonValue(std::move(*written));
    return request;
}

std::expected<ChopperResponse, api_client::RequestFailure>
JsonSerializableConverter::convertResponse(api_client::RawResponse raw,
                                           const AnswerType& answer) const
{
    ChopperResponse response;
    if (raw.statusCode < 200 || raw.statusCode >= 300) {
        response.error = rawText(raw);
        response.base = std::move(raw);
        return response;
    }
    wire::WireResult<wire::Value> decoded = wire::Value{};
    if (const auto* decodedJson = std::get_if<wire::JsonValue>(&raw.body)) {
        decoded = m_decoder->decode(answer, decodedJson->get());
    } else if (const auto* text = std::get_if<QString>(&raw.body); text && !text->isEmpty()) {
        Result<json::Json> parsed = json::parse(text->toUtf8());
        decoded =
            parsed ? m_decoder->decode(answer, *parsed) : m_decoder->decodeText(answer, *text);
    }
    if (!decoded) {
        api_client::RequestOptions options = raw.requestOptions;
        return std::unexpected(api_client::RequestFailure::unknown(
            decoded.error(), std::move(options), std::move(raw)));
    }
    response.body = std::move(*decoded);
    response.base = std::move(raw);
    return response;
}

QString JsonSerializableConverter::bodyText(const QByteArray& bytes, const QString& contentType)
{
    const QString media = mediaType(contentType);
    if (media == QLatin1String("application/json") ||
        media == QLatin1String("application/vnd.api+json")) {
        return QString::fromUtf8(bytes);
    }
    if (const std::optional<QString> charset = charsetOf(contentType)) {
        const std::optional<QStringConverter::Encoding> encoding =
            QStringConverter::encodingForName(charset->toLatin1().constData());
        // The system's own codec would make the text depend on the machine; such names are
        // treated as unknown.
        if (encoding && *encoding != QStringConverter::System) {
            QStringDecoder decoder(*encoding);
            return decoder.decode(bytes);
        }
    }
    return QString::fromLatin1(bytes);
}

} // namespace ondrel::second_api_client
