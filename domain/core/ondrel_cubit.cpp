#include "domain/core/ondrel_cubit.h"

#include "domain/core/type_names.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <set>
#include <typeinfo>

namespace ondrel {

// Process-wide state of all controllers; touched on the UI event loop only.
struct CubitRegistry
{
    int openCount = 0;
    std::set<OndrelCubitBase*> live;
    bool tracking = false;
    QMap<QString, int> countsByClass;
    bool publicationScheduled = false;
    QMap<QString, int> published;
    BehaviorSubject<QMap<QString, int>>* publications = nullptr;

    static CubitRegistry& instance()
    {
        // Never destroyed: controllers that outlive static destruction must still find it.
        static auto* registry = new CubitRegistry();
        return *registry;
    }

    BehaviorSubject<QMap<QString, int>>& subject()
    {
        if (!publications) {
            publications = new BehaviorSubject<QMap<QString, int>>(published);
        }
        return *publications;
    }

    void publishNow()
    {
        publicationScheduled = false;
        published = countsByClass;
        if (publications) {
            publications->add(published);
        }
    }

    void requestPublication()
    {
        if (publicationScheduled) {
            return;
        }
        publicationScheduled = true;
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            publishNow();
            return;
        }
        QMetaObject::invokeMethod(
            app, [] { instance().publishNow(); }, Qt::QueuedConnection);
    }
};

OndrelCubitBase::OndrelCubitBase()
{
    auto& registry = CubitRegistry::instance();
    ++registry.openCount;
    registry.live.insert(this);
}

OndrelCubitBase::~OndrelCubitBase()
{
    // A subclass that did not close closes through OndrelCubit's destructor; this covers a
    // direct subclass of the base.
    if (!isClosed()) {
        m_lifetime.end();
        safeUnsubscribe();
        --CubitRegistry::instance().openCount;
    }
    CubitRegistry::instance().live.erase(this);
}

QString OndrelCubitBase::className() const
{
    return demangledTypeName(typeid(*this));
}

int OndrelCubitBase::heldSubscriptions() const
{
    return static_cast<int>(m_plain.size() + m_keyed.size());
}

void OndrelCubitBase::addToCount(int amount)
{
    auto& registry = CubitRegistry::instance();
    if (!registry.tracking || amount <= 0) {
        return;
    }
    m_trackedCount += amount;
    registry.countsByClass[className()] += amount;
    registry.requestPublication();
}

void OndrelCubitBase::safeSubscribe(Subscription subscription)
{
    m_plain.push_back(std::move(subscription));
    addToCount(1);
}

void OndrelCubitBase::internalSafeSubscribe(Subscription subscription, const QString& key)
{
    for (auto& [existingKey, existing] : m_keyed) {
        if (existingKey == key) {
            // Swap first, cancel after: a listener reacting to the cancellation sees the new one.
            Subscription old = std::exchange(existing, std::move(subscription));
            old.cancel();
            return;
        }
    }
    m_keyed.emplace_back(key, std::move(subscription));
    addToCount(1);
}

void OndrelCubitBase::cancelInternalSubscription(const QString& key)
{
    for (auto it = m_keyed.begin(); it != m_keyed.end(); ++it) {
        if (it->first != key) {
            continue;
        }
        Subscription old = std::move(it->second);
        m_keyed.erase(it);
        old.cancel();
        auto& registry = CubitRegistry::instance();
        if (registry.tracking && m_trackedCount > 0) {
            --m_trackedCount;
            // Left in place even at 0, unlike a whole unsubscribe.
            registry.countsByClass[className()] -= 1;
            registry.requestPublication();
        }
        return;
    }
}

void OndrelCubitBase::safeUnsubscribe()
{
    // Empty both collections before cancelling anything, so a subscription made by a listener
    // during the cancellations lands in the fresh collections and survives.
    std::vector<Subscription> plain = std::exchange(m_plain, {});
    std::vector<std::pair<QString, Subscription>> keyed = std::exchange(m_keyed, {});
    auto& registry = CubitRegistry::instance();
    if (registry.tracking && m_trackedCount > 0) {
        const QString name = className();
        auto it = registry.countsByClass.find(name);
        if (it != registry.countsByClass.end()) {
            *it -= m_trackedCount;
            if (*it < 1) {
                registry.countsByClass.erase(it);
            }
        }
        m_trackedCount = 0;
        registry.requestPublication();
    }
    for (auto& subscription : plain) {
        subscription.cancel();
    }
    for (auto& [key, subscription] : keyed) {
        subscription.cancel();
    }
}

void OndrelCubitBase::close()
{
    if (isClosed()) {
        return;
    }
    m_lifetime.end();
    safeUnsubscribe();
    closeHolder();
    --CubitRegistry::instance().openCount;
}

int OndrelCubitBase::openCubitCount()
{
    return CubitRegistry::instance().openCount;
}

void OndrelCubitBase::setSubscriptionCountTrackingEnabled(bool enabled)
{
    auto& registry = CubitRegistry::instance();
    if (registry.tracking == enabled) {
        return;
    }
    registry.tracking = enabled;
    QMap<QString, int> counts;
    for (OndrelCubitBase* cubit : registry.live) {
        if (enabled) {
            cubit->m_trackedCount = cubit->heldSubscriptions();
            if (cubit->m_trackedCount > 0) {
                counts[cubit->className()] += cubit->m_trackedCount;
            }
        } else {
            cubit->m_trackedCount = 0;
        }
    }
    registry.countsByClass = counts;
    registry.requestPublication();
}

bool OndrelCubitBase::isSubscriptionCountTrackingEnabled()
{
    return CubitRegistry::instance().tracking;
}

QMap<QString, int> OndrelCubitBase::subscriptionCounts()
{
    return CubitRegistry::instance().published;
}

Stream<QMap<QString, int>> OndrelCubitBase::watchSubscriptionCounts()
{
    return CubitRegistry::instance().subject().stream();
}

} // namespace ondrel
