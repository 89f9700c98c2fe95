#include "platform/ui/route_table.h"

#include "platform/ui/scope.h"

#include <QStringList>

namespace ondrel::ui {

bool isOpaque(RouteKind kind)
{
    return kind == RouteKind::page;
}

bool isDismissibleByDefault(RouteKind kind)
{
    switch (kind) {
    case RouteKind::popup:
    case RouteKind::dialog:
    case RouteKind::sheet:
        return true;
    case RouteKind::page:
    case RouteKind::transparentPage:
    case RouteKind::toast:
        return false;
    }
    return false;
}

std::optional<QString> RouteContext::param(const QString& key) const
{
    const auto found = params.find(key);
    if (found == params.end()) {
        return std::nullopt;
    }
    return found->second;
}

const RouteContext* RouteContext::of(const QWidget* widget)
{
    return Scope::find<RouteContext>(widget);
}

RouteTable& RouteTable::add(RouteDef def)
{
    RoutePattern pattern(def.pattern);
    m_rows.push_back(Row{std::move(pattern), std::make_unique<RouteDef>(std::move(def))});
    return *this;
}

RouteTable::Match RouteTable::resolve(const QString& path) const
{
    Match best;
    int bestLiterals = -1;
    for (const Row& row : m_rows) {
        if (row.pattern.literalCount() <= bestLiterals) {
            continue;
        }
        if (auto tokens = row.pattern.match(path)) {
            best = Match{row.def.get(), std::move(*tokens)};
            bestLiterals = row.pattern.literalCount();
        }
    }
    return best;
}

std::expected<RouteRequest, RouteError> RouteTable::guard(RouteRequest request) const
{
    QStringList chain{request.name.path};
    for (int redirects = 0;; ++redirects) {
        const Match match = resolve(request.name.path);
        std::optional<RouteRequest> next;
        if (match.def != nullptr) {
            for (const auto& guard : match.def->guards) {
                if (guard && (next = guard->redirect(request))) {
                    break;
                }
            }
        }
        if (!next) {
            return request;
        }
        chain << next->name.path;
        if (redirects + 1 > kMaxRedirects) {
            return std::unexpected(RouteError{.route = chain.first(),
                                              .message = QStringLiteral("Redirect loop: ") +
                                                         chain.join(QStringLiteral(" -> "))});
        }
        request = std::move(*next);
    }
}

} // namespace ondrel::ui
