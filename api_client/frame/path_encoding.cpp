#include "api_client/frame/path_encoding.h"

namespace ondrel::api_client {

QString percentEncode(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += QLatin1Char(c);
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[byte >> 4]);
            out += QLatin1Char(hex[byte & 0xF]);
        }
    }
    return out;
}

wire::WireResult<QString> encodePathSegment(const QString& value)
{
    if (value.isEmpty() || value == u"." || value == u"..") {
        return wire::wireFailure(wire::WireError::invalidArgument(
            QStringLiteral("path"), QStringLiteral("\"%1\" is not a path segment").arg(value)));
    }
    // A lone surrogate (text cut inside a pair) has no UTF-8 form: the conversion writes "?" in
    // its place, so the request would name the resource whose id holds a "?" there. The value
    // stays out of the message: an id in a path may be a token.
    if (!value.isValidUtf16()) {
        return wire::wireFailure(wire::WireError::invalidArgument(
            QStringLiteral("path"), QStringLiteral("text that is not valid UTF-16 is not a path "
                                                   "segment")));
    }
    return percentEncode(value);
}

wire::WireResult<QString> expandPath(const QString& pathTemplate,
                                     const QList<std::pair<QString, QString>>& arguments)
{
    QString path = pathTemplate;
    for (const auto& [name, value] : arguments) {
        wire::WireResult<QString> segment = encodePathSegment(value);
        if (!segment) {
            return segment;
        }
        path.replace(QLatin1Char('{') + name + QLatin1Char('}'), *segment);
    }
    return path;
}

} // namespace ondrel::api_client
