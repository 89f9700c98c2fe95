#include "api/http/http_body.h"

#include "api/http/multipart_form.h"
#include "domain/core/json_document.h"

#include <nlohmann/json.hpp>

namespace ondrel {

HttpBody HttpBody::fromText(QString text)
{
    HttpBody body;
    body.m_kind = Kind::text;
    body.m_text = std::move(text);
    return body;
}

HttpBody HttpBody::fromBytes(QByteArray bytes)
{
    HttpBody body;
    body.m_kind = Kind::bytes;
    body.m_bytes = std::move(bytes);
    return body;
}

HttpBody HttpBody::fromJson(nlohmann::ordered_json json)
{
    return fromJson(JsonDocument::fromTree(std::move(json)));
}

HttpBody HttpBody::fromJson(std::shared_ptr<const JsonDocument> json)
{
    HttpBody body;
    body.m_kind = Kind::json;
    body.m_json = std::move(json);
    return body;
}

HttpBody HttpBody::fromMultipart(MultipartForm form)
{
    HttpBody body;
    body.m_kind = Kind::multipart;
    body.m_multipart = std::make_shared<const MultipartForm>(std::move(form));
    return body;
}

const nlohmann::ordered_json& HttpBody::json() const
{
    return m_json->tree();
}

const QByteArray& HttpBody::jsonText() const
{
    return m_json->text();
}

qint64 HttpBody::estimatedBytes() const
{
    switch (m_kind) {
    case Kind::bytes:
        return m_bytes.size();
    case Kind::text:
        return m_text.size();
    case Kind::multipart:
        return m_multipart->encodedLength();
    case Kind::none:
    case Kind::json:
        break;
    }
    return 0;
}

} // namespace ondrel
