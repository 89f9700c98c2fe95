#include "domain/core/string_extensions.h"

#include "domain/core/translation_provider.h"

#include <QRegularExpression>

namespace ondrel {

const QString kPhoneRegex = QStringLiteral(
    R"re(^[+]?[0-9]{0,3}[-\s\.]?[(]?[0-9]{1,3}[)]?[-\s\.]?[0-9]{3,4}[-\s\.]?[0-9]{4,6}$)re");

const QString kEmailRegex = QStringLiteral(
    R"re((([^<>()[\]\\.,;:\s@]+(\.[^<>()[\]\\.,;:\s@]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z.]{2,})) )re");

namespace {

bool matches(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

} // namespace

QString tr(const QString& key)
{
    if (auto provider = TranslationProvider::installed()) {
        if (std::optional<QString> text = provider->translate(key)) {
            return *text;
        }
    }
    return key;
}

QString trParams(const QString& key, const std::vector<std::pair<QString, QString>>& params)
{
    QString text = tr(key);
    for (const auto& [name, value] : params) {
        text.replace(QLatin1Char('@') + name, value);
    }
    return text;
}

QString capitalizeFirst(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString capitalize(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        word = capitalizeFirst(word);
    }
    return words.join(QLatin1Char(' '));
}

QString removeNewLines(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

int compareIgnoreCase(const QString& a, const QString& b)
{
    return a.toLower().compare(b.toLower(), Qt::CaseSensitive);
}

bool isEmail(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)re"));
    return matches(pattern, text);
}

bool isEmailAddress(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"re(^\S+@\S+\.\S+$)re"));
    return matches(pattern, text);
}

std::optional<QString> emailDomain(const QString& text)
{
    if (!isEmailAddress(text)) {
        return std::nullopt;
    }
    const QStringList parts = text.split(QLatin1Char('@'));
    if (parts.size() != 2) {
        return std::nullopt;
    }
    return parts.at(1);
}

bool isValidPhoneFormat(const QString& text)
{
    static const QRegularExpression pattern(kPhoneRegex);
    return matches(pattern, text);
}

bool isPhoneNumber(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(^[+]*[(]{0,1}[0-9]{1,4}[)]{0,1}[-\s\./0-9]*$)re"));
    return text.size() >= 9 && text.size() <= 16 && matches(pattern, text);
}

bool isUrl(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^(http:\/\/www\.|https:\/\/www\.|http:\/\/|https:\/\/)?[a-zA-Z0-9]+([\-\.]{1}[a-zA-Z0-9]+)*\.[a-z]{2,5}(:[0-9]{1,5})?(\/.*)?$)re"));
    return matches(pattern, text);
}

QUrl toUri(const QString& text)
{
    if (isPhoneNumber(text)) {
        return QUrl(QStringLiteral("tel:") + text);
    }
    if (isEmail(text)) {
        return QUrl(QStringLiteral("mailto:") + text);
    }
    return QUrl(text.startsWith(QLatin1String("http")) ? text : QStringLiteral("http://") + text);
}

QStringList findAllMatchesForRegex(const QString& text, const QString& pattern)
{
    const QRegularExpression expression(pattern);
    QStringList found;
    auto it = expression.globalMatch(text);
    while (it.hasNext()) {
        found << it.next().captured(0);
    }
    return found;
}

bool isSingleEmoji(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^(?:\p{Regional_Indicator}{2}|\x{1F3F4}\x{E0067}\x{E0062}(?:\x{E0065}\x{E006E}\x{E0067}|\x{E0073}\x{E0063}\x{E0074}|\x{E0077}\x{E006C}\x{E0073})\x{E007F}|(?:[#*0-9]\x{FE0F}?\x{20E3}|\p{Extended_Pictographic}(?:\x{FE0F}|[\x{1F3FB}-\x{1F3FF}])*)(?:\x{200D}(?:[#*0-9]\x{FE0F}?\x{20E3}|\p{Extended_Pictographic}(?:\x{FE0F}|[\x{1F3FB}-\x{1F3FF}])*))*)$)re"));
    return !text.isEmpty() && text.size() <= 32 && matches(pattern, text);
}

bool UrlUtils::isUrl(const std::optional<QString>& text)
{
    if (!text) {
        return false;
    }
    // The labels are "[a-z\d]([a-z\d-]*[a-z\d])*" as written for this check; here a label is
    // letters, digits and inner hyphens matched in one pass (the nested form can take
    // exponential time on a long run of letters without a dot). Like the original, the first
    // alternative is anchored at the start only.
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re(^(https?:\/\/)?(?:[a-z\d][a-z\d-]*(?<!-)\.)+[a-z]{2,}|((\d{1,3}\.){3}\d{1,3})(\:\d+)?(\/[-a-z\d%_.~+]*)*(\?[;&a-z\d%_.~+=-]*)?(\#[-a-z\d_]*)?$)re"),
        QRegularExpression::CaseInsensitiveOption);
    return matches(pattern, *text);
}

} // namespace ondrel
