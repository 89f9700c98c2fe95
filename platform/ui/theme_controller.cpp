#include "platform/ui/theme_controller.h"

#include "platform/ui/theme_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace ondrel::ui {

PaletteAppearance::PaletteAppearance() : m_brightness(fromApplicationPalette())
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
    }
}

bool PaletteAppearance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ApplicationPaletteChange &&
        watched == QCoreApplication::instance()) {
        const Brightness now = fromApplicationPalette();
        if (now != m_brightness.value()) {
            m_brightness.add(now);
        }
    }
    return false;
}

Brightness PaletteAppearance::fromApplicationPalette()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? Brightness::dark : Brightness::light;
}

ThemeController::ThemeController(Deps deps, ThemeData light, ThemeData dark)
    : m_root(deps.root), m_appearance(deps.appearance), m_light(std::move(light)),
      m_dark(std::move(dark)), m_mode(deps.initialMode)
{
    apply();
    m_modes = deps.modes.listen([this](const ThemeMode& mode) {
        m_mode = mode;
        apply();
    });
    m_system = m_appearance.watchBrightness().listen([this](const Brightness&) { apply(); });
}

void ThemeController::setThemes(ThemeData light, ThemeData dark)
{
    m_light = std::move(light);
    m_dark = std::move(dark);
    apply();
}

Brightness ThemeController::brightness() const
{
    switch (m_mode) {
    case ThemeMode::light:
        return Brightness::light;
    case ThemeMode::dark:
        return Brightness::dark;
    case ThemeMode::system:
        break;
    }
    return m_appearance.brightness();
}

void ThemeController::apply()
{
    if (m_root.isNull()) {
        return;
    }
    const ThemeData& chosen = brightness() == Brightness::dark ? m_dark : m_light;
    if (m_applied && *m_applied == chosen) {
        return;
    }
    m_applied = chosen;
    ThemeScope::set(m_root, chosen);
}

} // namespace ondrel::ui
