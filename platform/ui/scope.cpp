#include "platform/ui/scope.h"

#include "platform/ui/type_label.h"

#include <QHash>
#include <QObject>
#include <QWidget>
#include <utility>
#include <vector>

namespace ondrel::ui::detail {

namespace {

// The entries of one widget: a child object, so they go when the widget goes. Found through the
// table below rather than by scanning the widget's children at every level of a lookup.
class ScopeEntries final : public QObject
{
public:
    explicit ScopeEntries(QWidget* owner);
    ~ScopeEntries() override;

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> entries;

private:
    const QWidget* m_owner;
};

QHash<const QWidget*, ScopeEntries*>& entriesByWidget()
{
    static QHash<const QWidget*, ScopeEntries*> table;
    return table;
}

ScopeEntries::ScopeEntries(QWidget* owner) : QObject(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("ondrel_scope_entries"));
    entriesByWidget().insert(owner, this);
}

ScopeEntries::~ScopeEntries()
{
    entriesByWidget().remove(m_owner);
}

} // namespace

void provideEntry(QWidget* at, std::type_index type, std::shared_ptr<void> value)
{
    Q_ASSERT_X(at != nullptr, "Scope::provide", "a widget to provide at");
    ScopeEntries* entries = entriesByWidget().value(at);
    if (entries == nullptr) {
        entries = new ScopeEntries(at);
    }
    for (auto& [key, held] : entries->entries) {
        if (key == type) {
            held = std::move(value);
            return;
        }
    }
    entries->entries.emplace_back(type, std::move(value));
}

bool withdrawEntry(QWidget* at, std::type_index type, const void* value)
{
    ScopeEntries* entries = entriesByWidget().value(at);
    if (entries == nullptr) {
        return false;
    }
    auto& list = entries->entries;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == type && it->second.get() == value) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

std::shared_ptr<void> findEntry(const QWidget* from, std::type_index type, bool above)
{
    for (const QWidget* w = above && from ? from->parentWidget() : from; w != nullptr;
         w = w->parentWidget()) {
        if (std::shared_ptr<void> held = entryAt(w, type)) {
            return held;
        }
    }
    return nullptr;
}

std::shared_ptr<void> entryAt(const QWidget* at, std::type_index type)
{
    if (const ScopeEntries* entries = entriesByWidget().value(at)) {
        for (const auto& [key, held] : entries->entries) {
            if (key == type) {
                return held;
            }
        }
    }
    return nullptr;
}

void missingEntry(const QWidget* from, const std::type_info& type)
{
    const QString typeName = typeLabel(type);
    const QString where = from ? from->objectName() : QString();
    qFatal("Scope::require: no %s provided at or above the widget '%s'", qUtf8Printable(typeName),
           qUtf8Printable(where));
}

} // namespace ondrel::ui::detail
