#include "platform/ui/theme_scope.h"

#include "platform/ui/scope.h"

#include <QWidget>

namespace ondrel::ui {

namespace {

// What a scope provides: the theme, and the subject its watchers listen to.
struct ThemeScopeEntry
{
    explicit ThemeScopeEntry(ThemeData data) : subject(std::move(data)) {}
    BehaviorSubject<ThemeData> subject;
};

void repaintSubtree(QWidget* at)
{
    at->update();
    for (QWidget* child : at->findChildren<QWidget*>()) {
        child->update();
    }
}

} // namespace

void ThemeScope::set(QWidget* at, ThemeData data)
{
    at->setPalette(data.palette());
    at->setFont(data.font());
    if (auto entry = Scope::findAt<ThemeScopeEntry>(at)) {
        entry->subject.add(std::move(data));
    } else {
        Scope::provide<ThemeScopeEntry>(at, std::make_shared<ThemeScopeEntry>(std::move(data)));
    }
    repaintSubtree(at);
}

void ThemeScope::clear(QWidget* at)
{
    auto entry = Scope::findAt<ThemeScopeEntry>(at);
    if (!entry) {
        return;
    }
    Scope::withdraw<ThemeScopeEntry>(at, entry.get());
    at->setPalette(QPalette());
    at->setFont(QFont());
    repaintSubtree(at);
}

const ThemeData* ThemeScope::find(const QWidget* from)
{
    const ThemeScopeEntry* entry = Scope::find<ThemeScopeEntry>(from);
    return entry ? &entry->subject.value() : nullptr;
}

const ThemeData& ThemeScope::of(const QWidget* from)
{
    if (const ThemeData* data = find(from)) {
        return *data;
    }
    static const ThemeData engineDefault;
    return engineDefault;
}

bool ThemeScope::isSetAt(const QWidget* at)
{
    return Scope::findAt<ThemeScopeEntry>(at) != nullptr;
}

Stream<ThemeData> ThemeScope::watch(const QWidget* from)
{
    const ThemeScopeEntry* entry = Scope::find<ThemeScopeEntry>(from);
    return entry ? entry->subject.stream() : Stream<ThemeData>();
}

} // namespace ondrel::ui
