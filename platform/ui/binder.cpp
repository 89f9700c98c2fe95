#include "platform/ui/binder.h"

namespace ondrel::ui {

int Binder::appliedCount(const QString& name) const
{
    auto it = m_counts.find(name);
    return it == m_counts.end() ? 0 : it->second;
}

void Binder::clear()
{
    m_subscriptions.clear();
}

int& Binder::counter(const QString& name)
{
    return m_counts[name];
}

void Binder::hold(Subscription subscription)
{
    m_subscriptions.push_back(std::move(subscription));
}

} // namespace ondrel::ui
