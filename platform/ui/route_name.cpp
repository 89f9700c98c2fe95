#include "platform/ui/route_name.h"

#include <QByteArray>
#include <QStringList>

namespace ondrel::ui {

namespace {

QStringList segmentsOf(const QString& path)
{
    const QString bare = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    return bare.split(QLatin1Char('/'));
}

} // namespace

QString encodeQueryComponent(const QString& text)
{
    QByteArray encoded = text.toUtf8().toPercentEncoding(QByteArrayLiteral(" "));
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

QString decodeQueryComponent(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QString RouteName::toString() const
{
    if (params.empty()) {
        return path;
    }
    QString text = path + QLatin1Char('?');
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) {
            text += QLatin1Char('&');
        }
        first = false;
        text += encodeQueryComponent(key) + QLatin1Char('=') + encodeQueryComponent(value);
    }
    return text;
}

RouteName RouteName::parse(const QString& text)
{
    RouteName name;
    const qsizetype mark = text.indexOf(QLatin1Char('?'));
    name.path = mark < 0 ? text : text.left(mark);
    if (mark < 0) {
        return name;
    }
    const QString query = text.mid(mark + 1);
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0) {
            name.params.emplace_back(decodeQueryComponent(pair), QString());
        } else {
            name.params.emplace_back(decodeQueryComponent(pair.left(equals)),
                                     decodeQueryComponent(pair.mid(equals + 1)));
        }
    }
    return name;
}

std::optional<QString> RouteName::param(const QString& key) const
{
    for (const auto& [k, v] : params) {
        if (k == key) {
            return v;
        }
    }
    return std::nullopt;
}

RouteName& RouteName::set(const QString& key, const QString& value)
{
    for (auto& [k, v] : params) {
        if (k == key) {
            v = value;
            return *this;
        }
    }
    params.emplace_back(key, value);
    return *this;
}

RouteName& RouteName::setFlag(const QString& key, bool value)
{
    return set(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

RouteName& RouteName::remove(const QString& key)
{
    std::erase_if(params, [&](const auto& pair) { return pair.first == key; });
    return *this;
}

RoutePattern::RoutePattern(const QString& pattern) : m_text(pattern)
{
    for (const QString& segment : segmentsOf(pattern)) {
        if (segment.startsWith(QLatin1Char(':'))) {
            ++m_tokens;
        }
        m_segments.push_back(segment);
    }
}

std::optional<std::map<QString, QString>> RoutePattern::match(const QString& path) const
{
    const QStringList segments = segmentsOf(path);
    if (static_cast<size_t>(segments.size()) != m_segments.size()) {
        return std::nullopt;
    }
    std::map<QString, QString> values;
    for (size_t i = 0; i < m_segments.size(); ++i) {
        const QString& want = m_segments[i];
        const QString& have = segments.at(static_cast<qsizetype>(i));
        if (want.startsWith(QLatin1Char(':'))) {
            if (have.isEmpty()) {
                return std::nullopt;
            }
            values[want.mid(1)] = QString::fromUtf8(QByteArray::fromPercentEncoding(have.toUtf8()));
        } else if (want != have) {
            return std::nullopt;
        }
    }
    return values;
}

} // namespace ondrel::ui
