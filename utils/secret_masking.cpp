#include "utils/secret_masking.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

const QString& masked()
{
    static const QString text = kMaskedSecret.toString();
    return text;
}

QString normalisedKey(QStringView key)
{
    QString normal;
    normal.reserve(key.size());
    for (QChar c : key) {
        if (c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.')) {
            normal.append(c.toLower());
        }
    }
    return normal;
}

// Query parameter names that make a URL a signed URL.
bool isSigningParameter(QStringView name)
{
    static const QSet<QString> names{
        QStringLiteral("xamzsignature"),
        QStringLiteral("xamzcredential"),
        QStringLiteral("xamzsecuritytoken"),
        QStringLiteral("xgoogsignature"),
        QStringLiteral("xgoogcredential"),
        QStringLiteral("signature"),
        QStringLiteral("sig"),
        QStringLiteral("policy"),
        QStringLiteral("keypairid"),
    };
    return names.contains(normalisedKey(name));
}

// Rewrites every match of `pattern` with `replace(match)`.
template <class F>
QString replaceMatches(const QString& text, const QRegularExpression& pattern, F replace)
{
    QString out;
    qsizetype last = 0;
    auto it = pattern.globalMatch(text);
    if (!it.hasNext()) {
        return text;
    }
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += replace(match);
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString maskParameters(const QString& parameters)
{
    QStringList parts = parameters.split(QLatin1Char('&'));
    for (QString& part : parts) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        const QStringView name = QStringView(part).left(equals < 0 ? part.size() : equals);
        if (equals >= 0 && isSensitiveKey(name)) {
            part = name.toString() + QLatin1Char('=') + masked();
        }
    }
    return parts.join(QLatin1Char('&'));
}

bool hasSigningParameter(const QString& query)
{
    for (const QString& part : query.split(QLatin1Char('&'))) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (isSigningParameter(QStringView(part).left(equals < 0 ? part.size() : equals))) {
            return true;
        }
    }
    return false;
}

QString maskMagicLinkPath(const QString& path)
{
    // The sign-in and access routes carry magic keys, codes, magic tokens, access tokens and
    // invitation codes as path segments; the magic-key check carries two.
    static const QRegularExpression magic(
        QStringLiteral(
            R"re((/magiclink/(?:redeem|redeemnow)/|/token/access/(?:check|combine|exchange)/|/token/invite/detail/|/workspace/invite/accept/)[^/?#\s]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression codeCheck(
        QStringLiteral(R"re((/magiclink/code/check/)[^/?#\s]+/[^/?#\s]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QString keyAndCode =
        replaceMatches(path, codeCheck, [](const QRegularExpressionMatch& m) -> QString {
            return m.captured(1) + masked() + QLatin1Char('/') + masked();
        });
    return replaceMatches(keyAndCode, magic, [](const QRegularExpressionMatch& m) -> QString {
        return m.captured(1) + masked();
    });
}

// Statuses and error codes (-500, -1, 404) are short; one-time codes and keys are not.
bool isSmallNumber(const QString& text)
{
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    return isNumber && number > -1000 && number < 1000;
}

} // namespace

bool isSensitiveHeader(QStringView name)
{
    static const QSet<QString> names{
        QStringLiteral("authorization"), QStringLiteral("proxyauthorization"),
        QStringLiteral("hvtoken"),       QStringLiteral("xstreamkey"),
        QStringLiteral("cookie"),        QStringLiteral("setcookie"),
        QStringLiteral("xapikey"),
    };
    return names.contains(normalisedKey(name));
}

bool isSensitiveKey(QStringView key)
{
    static const QSet<QString> names{
        QStringLiteral("authorization"), QStringLiteral("hvtoken"),
        QStringLiteral("xstreamkey"),    QStringLiteral("streamkey"),
        QStringLiteral("token"),         QStringLiteral("bearer"),
        QStringLiteral("pat"),           QStringLiteral("magickey"),
        QStringLiteral("magiccode"),     QStringLiteral("magiclink"),
        QStringLiteral("code"),          QStringLiteral("otp"),
        QStringLiteral("password"),      QStringLiteral("passwd"),
        QStringLiteral("secret"),        QStringLiteral("apikey"),
        QStringLiteral("key"),           QStringLiteral("cookie"),
        QStringLiteral("credential"),    QStringLiteral("credentials"),
        QStringLiteral("assertion"),     QStringLiteral("codeverifier"),
    };
    const QString normal = normalisedKey(key);
    if (names.contains(normal) || isSigningParameter(key)) {
        return true;
    }
    for (const auto* suffix : {"token", "secret", "password", "apikey", "code"}) {
        if (normal.endsWith(QLatin1String(suffix)) &&
            !(QLatin1String(suffix) == QLatin1String("code") &&
              (normal.endsWith(QLatin1String("statuscode")) ||
               normal.endsWith(QLatin1String("errorcode")) ||
               normal.endsWith(QLatin1String("countrycode")) ||
               normal.endsWith(QLatin1String("languagecode")) ||
               normal.endsWith(QLatin1String("typecode")) ||
               normal.endsWith(QLatin1String("dialcode"))))) {
            return true;
        }
    }
    return false;
}

QString maskHeaderValue(QStringView name, const QString& value)
{
    return isSensitiveHeader(name) ? masked() : maskSecrets(value);
}

QString maskUrl(const QString& url)
{
    QString rest = url;
    QString fragment;
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        fragment = rest.mid(hash + 1);
        rest.truncate(hash);
    }
    QString query;
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    bool hasQuery = question >= 0;
    if (hasQuery) {
        query = rest.mid(question + 1);
        rest.truncate(question);
    }
    QString out = maskMagicLinkPath(rest);
    if (hasQuery) {
        out += QLatin1Char('?') + (hasSigningParameter(query) ? masked() : maskParameters(query));
    }
    if (hash >= 0) {
        out += QLatin1Char('#') + maskParameters(fragment);
    }
    return out;
}

QString maskSecrets(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    // Each pattern is anchored on a fixed token or is a single character class run, so none
    // can backtrack badly on crafted input.
    static const QRegularExpression urls(
        QStringLiteral(R"re(\b[a-zA-Z][a-zA-Z0-9+.-]*://[^\s"'<>]+)re"));
    static const QRegularExpression headerLines(
        QStringLiteral(
            R"re((?<!["'\w?&-])(Authorization|Proxy-Authorization|hvtoken|X-Stream-Key|Cookie|Set-Cookie|X-Api-Key)(\s*[:=]\s*)([^\r\n]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression schemes(
        QStringLiteral(R"re(\b(Bearer|Basic)\s+[A-Za-z0-9._~+/=-]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jsonPairs(
        QStringLiteral(R"re("([A-Za-z0-9_.-]{1,64})"(\s*:\s*)"((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression queryPairs(
        QStringLiteral(R"re((?<![A-Za-z0-9_.-])([A-Za-z0-9_.-]{1,64})=([^&#\s"',;}\]]+))re"));
    static const QRegularExpression colonPairs(
        QStringLiteral(R"re((?<![A-Za-z0-9_.-])([A-Za-z0-9_.-]{1,64})(\s*:\s+)([^\s"',;}\]]+))re"));
    static const QRegularExpression jwt(
        QStringLiteral(R"re(\beyJ[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]*)re"));

    QString out = replaceMatches(text, urls, [](const QRegularExpressionMatch& m) -> QString {
        return maskUrl(m.captured(0));
    });
    out = replaceMatches(out, headerLines, [](const QRegularExpressionMatch& m) -> QString {
        return m.captured(1) + m.captured(2) + masked();
    });
    out = replaceMatches(out, schemes, [](const QRegularExpressionMatch& m) -> QString {
        return m.captured(1) + QLatin1Char(' ') + masked();
    });
    out = replaceMatches(out, jsonPairs, [](const QRegularExpressionMatch& m) -> QString {
        return isSensitiveKey(m.captured(1))
                   ? QLatin1Char('"') + m.captured(1) + QLatin1Char('"') + m.captured(2) +
                         QLatin1Char('"') + masked() + QLatin1Char('"')
                   : m.captured(0);
    });
    out = replaceMatches(out, queryPairs, [](const QRegularExpressionMatch& m) -> QString {
        return isSensitiveKey(m.captured(1)) && m.captured(2) != masked()
                   ? m.captured(1) + QLatin1Char('=') + masked()
                   : m.captured(0);
    });
    out = replaceMatches(out, colonPairs, [](const QRegularExpressionMatch& m) -> QString {
        // "code: 404" in an error's text form is a status, not a secret, while "code: 482913"
        // is a one-time code.
        const QString key = m.captured(1);
        const bool sensitive =
            isSensitiveKey(key) && !isSmallNumber(m.captured(3)) && m.captured(3) != masked();
        return sensitive ? key + m.captured(2) + masked() : m.captured(0);
    });
    out = maskMagicLinkPath(out);
    out = replaceMatches(out, jwt,
                         [](const QRegularExpressionMatch&) -> QString { return masked(); });
    return out;
}

void maskJsonSecrets(nlohmann::ordered_json& value)
{
    using Json = nlohmann::ordered_json;
    // Iterative walk: the depth of the document does not reach the stack.
    std::vector<Json*> pending{&value};
    while (!pending.empty()) {
        Json* node = pending.back();
        pending.pop_back();
        if (node->is_object()) {
            for (auto it = node->begin(); it != node->end(); ++it) {
                const bool statusLike = it->is_number_integer() && it->get<qint64>() > -1000 &&
                                        it->get<qint64>() < 1000;
                if (isSensitiveKey(QString::fromStdString(it.key())) &&
                    (it->is_string() || (it->is_number() && !statusLike))) {
                    *it = masked().toStdString();
                } else {
                    pending.push_back(&*it);
                }
            }
        } else if (node->is_array()) {
            for (auto& element : *node) {
                pending.push_back(&element);
            }
        } else if (node->is_string()) {
            const QString text = QString::fromStdString(node->get<std::string>());
            const QString clean = maskSecrets(text);
            if (clean != text) {
                *node = clean.toStdString();
            }
        }
    }
}

} // namespace ondrel
