#include "domain/contacts/search_regex.h"

#include <QHash>
#include <QStringList>

namespace ondrel {

namespace {

// For each base letter, the letters that count as it, the base letter first. Lower case only.
struct AccentRow
{
    char16_t base;
    const char16_t* letters;
};
constexpr AccentRow kAccentTable[] = {
    {u'a', u"aáàäâāãåæ"}, {u'e', u"eéèëêēęě"}, {u'i', u"iíìïîīįı"}, {u'o', u"oóòöôōõøœ"},
    {u'u', u"uúùüûūůų"},  {u'n', u"nñń"},      {u'c', u"cçćč"},     {u's', u"sśšş"},
    {u'z', u"zźžż"},      {u'y', u"yýÿ"},      {u'l', u"lłľ"},      {u'd', u"dđď"},
    {u't', u"tťţ"},       {u'r', u"rř"},       {u'g', u"gğ"},
};

// Every letter of the table, base letters included, to the row of its base; built once.
const QHash<QChar, const AccentRow*>& reverseTable()
{
    static const QHash<QChar, const AccentRow*> table = [] {
        QHash<QChar, const AccentRow*> reverse;
        for (const AccentRow& row : kAccentTable) {
            for (const char16_t* letter = row.letters; *letter; ++letter) {
                reverse.insert(QChar(*letter), &row);
            }
        }
        return reverse;
    }();
    return table;
}

QString letterPattern(QChar c)
{
    if (const AccentRow* row = reverseTable().value(c)) {
        return u'[' + QString::fromUtf16(row->letters) + u']';
    }
    return QRegularExpression::escape(QString(c));
}

QString textPattern(const QString& text)
{
    QString pattern;
    for (QChar c : text) {
        pattern += c == u' ' ? QStringLiteral("\\s+") : letterPattern(c);
    }
    return pattern;
}

QString clean(const QString& query)
{
    return query.trimmed().toLower();
}

QStringList wordsOf(const QString& cleaned)
{
    return cleaned.split(u' ', Qt::SkipEmptyParts);
}

QString collapseWhiteSpace(const QString& text)
{
    static const QRegularExpression kRuns(QStringLiteral("\\s+"));
    return QString(text).replace(kRuns, QStringLiteral(" "));
}

bool isBasicWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

QRegularExpression
build(const QString& pattern,
      QRegularExpression::PatternOptions extra = QRegularExpression::NoPatternOption)
{
    QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption | extra);
    return expression.isValid() ? expression : SearchRegex::neverMatching();
}

} // namespace

QRegularExpression SearchRegex::neverMatching()
{
    return QRegularExpression(QStringLiteral("(?!.*)"));
}

QRegularExpression SearchRegex::searchFullNameRegExp(const QString& query)
{
    const QString cleaned = clean(query);
    if (cleaned.isEmpty()) {
        return build(QString());
    }
    return build(textPattern(collapseWhiteSpace(cleaned)));
}

QRegularExpression SearchRegex::searchAllWordsRegExp(const QString& query)
{
    const QStringList words = wordsOf(clean(query));
    if (words.isEmpty()) {
        return build(QString());
    }
    if (words.size() == 1) {
        return build(textPattern(words.first()));
    }
    QString pattern = QStringLiteral("^");
    for (const QString& word : words) {
        pattern += QStringLiteral("(?=.*") + textPattern(word) + u')';
    }
    pattern += u".*";
    return build(pattern, QRegularExpression::DotMatchesEverythingOption);
}

QRegularExpression SearchRegex::searchMultiWordKeyRegExp(const QString& query)
{
    const QString cleaned = clean(query);
    const QStringList words = wordsOf(cleaned);
    if (words.isEmpty()) {
        return build(QString());
    }
    if (words.size() == 1) {
        return build(textPattern(words.first()));
    }
    QStringList alternatives{textPattern(cleaned)};
    for (const QString& word : words) {
        alternatives.append(textPattern(word));
    }
    return build(alternatives.join(u'|'));
}

QRegularExpression SearchRegex::searchExactPhraseRegExp(const QString& query)
{
    const QStringList words = wordsOf(collapseWhiteSpace(clean(query)));
    if (words.isEmpty()) {
        return neverMatching();
    }
    QStringList parts;
    for (const QString& word : words) {
        QString part = textPattern(word);
        if (isBasicWordCharacter(word.front())) {
            part.prepend(QStringLiteral("\\b"));
        }
        if (isBasicWordCharacter(word.back())) {
            part.append(QStringLiteral("\\b"));
        }
        parts.append(part);
    }
    return build(parts.join(QStringLiteral("\\s+")));
}

QString SearchRegex::foldAccents(const QString& text)
{
    QString folded = text.toLower();
    const auto& table = reverseTable();
    for (QChar& c : folded) {
        if (const AccentRow* row = table.value(c)) {
            c = QChar(row->base);
        }
    }
    return folded;
}

} // namespace ondrel
