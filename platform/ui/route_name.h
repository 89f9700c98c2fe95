#pragma once

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ondrel::ui {

// A route's address: a path ("/a/messages") and ordered text parameters that travel in its query.
// `toString()` is the name the stack shows and compares
// ("/a/messages?conversation_id=c1&join=true"): keys and values are percent-encoded as a query
// component (a space as "+"), so any text, "&", "=" and non-ASCII included, reads back unchanged
// through `parse`.
struct RouteName
{
    QString path = {};
    std::vector<std::pair<QString, QString>> params = {};

    bool operator==(const RouteName&) const = default;

    QString toString() const;
    // The inverse of `toString`: the path is the text before the first "?", each pair is split at
    // its first "=" and decoded ("+" reads as a space). A pair without "=" has an empty value.
    static RouteName parse(const QString& text);

    // The value of the first pair named `key`.
    std::optional<QString> param(const QString& key) const;
    // Sets `key` (replacing its value in place, or appending it); a flag as "true"/"false" (a
    // separate name: a literal text would otherwise convert to bool before QString).
    RouteName& set(const QString& key, const QString& value);
    RouteName& setFlag(const QString& key, bool value);
    RouteName& remove(const QString& key);
};

// One query component: UTF-8, unreserved characters kept, a space as "+", the rest as "%XX".
QString encodeQueryComponent(const QString& text);
QString decodeQueryComponent(const QString& text);

// A path pattern of the route table: literal segments and ":name" tokens, one segment each
// ("/a/agents/:agentId/integrations/:name"). A token matches one non-empty segment and gives it
// percent-decoded ("My%20App" reads "My App"); literals compare exactly.
class RoutePattern
{
public:
    RoutePattern() = default;
    explicit RoutePattern(const QString& pattern);

    const QString& text() const { return m_text; }
    bool hasTokens() const { return m_tokens > 0; }
    // The number of literal segments: the more, the more specific (a literal beats a token).
    int literalCount() const { return static_cast<int>(m_segments.size()) - m_tokens; }

    // The tokens' values when `path` (without a query) matches, else nothing.
    std::optional<std::map<QString, QString>> match(const QString& path) const;

private:
    QString m_text;
    std::vector<QString> m_segments;
    int m_tokens = 0;
};

} // namespace ondrel::ui
