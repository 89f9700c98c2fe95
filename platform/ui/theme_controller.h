#pragma once

#include "platform/async/stream.h"
#include "platform/async/subscription.h"
#include "platform/ui/theme_data.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace ondrel::ui {

// The user's choice of appearance.
enum class ThemeMode { system, light, dark };

// Whether the system asks for light or dark. On Windows the host reads the registry value; on
// Linux `PaletteAppearance` reads the lightness of the application palette (Qt 6.4 has no
// colour-scheme API).
class SystemAppearance
{
public:
    virtual ~SystemAppearance() = default;
    virtual Brightness brightness() const = 0;
    // The current brightness first, then each change.
    virtual Stream<Brightness> watchBrightness() const = 0;
};

class PaletteAppearance final : public QObject, public SystemAppearance
{
public:
    PaletteAppearance();
    Brightness brightness() const override { return m_brightness.value(); }
    Stream<Brightness> watchBrightness() const override { return m_brightness.stream(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static Brightness fromApplicationPalette();
    BehaviorSubject<Brightness> m_brightness;
};

// Keeps the app root in the light or the dark theme: the user's mode, and for `system` the
// system's appearance, picks one, which is set on the root through ThemeScope whenever the
// answer or the themes change.
class ThemeController
{
public:
    struct Deps
    {
        QWidget* root = nullptr;
        SystemAppearance& appearance;
        // The stored mode, current first.
        Stream<ThemeMode> modes = {};
        ThemeMode initialMode = ThemeMode::system;
    };

    ThemeController(Deps deps, ThemeData light, ThemeData dark);
    ThemeController(const ThemeController&) = delete;
    ThemeController& operator=(const ThemeController&) = delete;

    // New themes (the font preference changed): applied at once.
    void setThemes(ThemeData light, ThemeData dark);

    ThemeMode mode() const { return m_mode; }
    Brightness brightness() const;

private:
    void apply();

    QPointer<QWidget> m_root;
    SystemAppearance& m_appearance;
    ThemeData m_light;
    ThemeData m_dark;
    ThemeMode m_mode;
    std::optional<ThemeData> m_applied;
    Subscription m_modes;
    Subscription m_system;
};

} // namespace ondrel::ui
