#include "api/netlog/loggable_body.h"

#include "api/http/http_body.h"
#include "api/netlog/capped_json_encoder.h"

namespace ondrel {

namespace {
const QString kTooLarge = QStringLiteral("BODY TOO LARGE TO DISPLAY");
}

LoggableBody LoggableBody::clamp(const QString& text, qint64 size)
{
    if (size >= kCapBytes) {
        return {kTooLarge, size, true, {}};
    }
    if (text.size() > kMaxChars) {
        return {text.left(kMaxChars) + QStringLiteral("… (truncated, %1 bytes)").arg(size),
                size,
                false,
                {}};
    }
    return {text, size, false, {}};
}

LoggableBody LoggableBody::render(const HttpBody& body)
{
    switch (body.kind()) {
    case HttpBody::Kind::none:
        return {QString(), 0, false, {}};
    case HttpBody::Kind::multipart:
        return {QString(), -1, false, {}};
    case HttpBody::Kind::text:
        return clamp(body.text(), body.text().size());
    case HttpBody::Kind::bytes: {
        const qint64 n = body.bytes().size();
        return clamp(QStringLiteral("<%1 bytes>").arg(n), n);
    }
    case HttpBody::Kind::json:
        break;
    }
    const CappedJson encoded = encodeJsonCapped(body.json(), kCapBytes);
    if (!encoded.bytes) {
        return {kTooLarge, -1, true, encoded.tooLarge ? QString() : encoded.error};
    }
    return clamp(QString::fromUtf8(*encoded.bytes), encoded.bytes->size());
}

} // namespace ondrel
