#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringList>
#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace ondrel::ui {

enum class Brightness { light, dark };

// The engine-level colours of a theme, one per role a Qt widget or a control of the kit asks for.
// An invalid colour leaves the role to the engine's default for the brightness.
#define ONDREL_UI_THEME_COLOR_ROLES(X)                                                             \
    X(primary)            /* accents, selection, links, the standard button's face */              \
    X(onPrimary)          /* text on primary */                                                    \
    X(scaffoldBackground) /* behind screens: the window colour */                                  \
    X(canvas)             /* sheets, menus, lists and text entries */                              \
    X(card)                                                                                        \
    X(dialogBackground)                                                                            \
    X(divider)                                                                                     \
    X(icon)                                                                                        \
    X(text) /* body and display text */                                                            \
    X(disabled)                                                                                    \
    X(appBarBackground)                                                                            \
    X(appBarForeground)                                                                            \
    X(bottomBarBackground)                                                                         \
    X(splash)                                                                                      \
    X(highlight)                                                                                   \
    X(inputLabel)                                                                                  \
    X(inputHelper)                                                                                 \
    X(inputHint)                                                                                   \
    X(inputError)                                                                                  \
    X(inputPrefix)                                                                                 \
    X(inputFill)                                                                                   \
    X(inputBorder)                                                                                 \
    X(switchThumb)                                                                                 \
    X(switchTrack)

struct ThemeColors
{
#define ONDREL_UI_DECLARE_ROLE(role) QColor role = {};
    ONDREL_UI_THEME_COLOR_ROLES(ONDREL_UI_DECLARE_ROLE)
#undef ONDREL_UI_DECLARE_ROLE

    bool operator==(const ThemeColors&) const = default;
    static ThemeColors lerp(const ThemeColors& a, const ThemeColors& b, double t);
};

// A value a product attaches to its theme (its palette, its text styles). It compares with == and
// interpolates with `lerp(other, t)`, where a missing other gives the value itself.
template <typename T>
concept ThemeExtensionValue = std::equality_comparable<T> && std::copy_constructible<T> &&
    requires(const T& value, const T* other, double t)
{
    {
        value.lerp(other, t)
        } -> std::convertible_to<T>;
};

namespace detail {

class ExtensionBox
{
public:
    virtual ~ExtensionBox();
    virtual std::type_index type() const = 0;
    virtual const void* value() const = 0;
    virtual bool equals(const ExtensionBox& other) const = 0;
    // Interpolated towards `other` (of the same type, or null).
    virtual std::shared_ptr<const ExtensionBox> lerp(const ExtensionBox* other, double t) const = 0;
};

template <ThemeExtensionValue T> class ExtensionOf final : public ExtensionBox
{
public:
    explicit ExtensionOf(T value) : m_value(std::move(value)) {}
    std::type_index type() const override { return typeid(T); }
    const void* value() const override { return &m_value; }
    bool equals(const ExtensionBox& other) const override
    {
        return other.type() == type() && *static_cast<const T*>(other.value()) == m_value;
    }
    std::shared_ptr<const ExtensionBox> lerp(const ExtensionBox* other, double t) const override
    {
        const T* that = other ? static_cast<const T*>(other->value()) : nullptr;
        return std::make_shared<ExtensionOf<T>>(T(m_value.lerp(that, t)));
    }

private:
    T m_value;
};

} // namespace detail

// What the UI is drawn in: brightness, text scale, the base font and engine colours, and the typed
// extensions of the product. A value: copies share their extensions. `ThemeScope` installs one for
// a subtree, with a QPalette and QFont derived from it for Qt's own widgets.
class ThemeData
{
public:
    Brightness brightness = Brightness::light;
    // Always 1 on the desktop; kept so sizes can say where they would scale.
    double textScale = 1.0;
    // The base font of Qt's widgets (logical pixels).
    QStringList fontFamilies = {};
    double fontSize = 14.0;
    ThemeColors colors = {};

    template <ThemeExtensionValue T> const T* extension() const
    {
        const detail::ExtensionBox* box = findBox(typeid(T));
        return box ? static_cast<const T*>(box->value()) : nullptr;
    }
    // A copy with `value` as its T (in the place of an earlier T, else last).
    template <ThemeExtensionValue T> ThemeData withExtension(T value) const
    {
        ThemeData copy = *this;
        copy.putBox(std::make_shared<detail::ExtensionOf<T>>(std::move(value)));
        return copy;
    }
    template <ThemeExtensionValue T> ThemeData withoutExtension() const
    {
        ThemeData copy = *this;
        copy.dropBox(typeid(T));
        return copy;
    }
    std::size_t extensionCount() const { return m_extensions.size(); }

    // Equal fields and equal extensions of the same types, in any order.
    bool operator==(const ThemeData& other) const;

    // The palette and font Qt's widgets are drawn with under this theme.
    QPalette palette() const;
    QFont font() const;

    // Colours and extensions interpolated; brightness, families and sizes switch at t = 0.5. An
    // extension only one side has is interpolated against nothing (it stays as it is).
    static ThemeData lerp(const ThemeData& a, const ThemeData& b, double t);

private:
    const detail::ExtensionBox* findBox(std::type_index type) const;
    void putBox(std::shared_ptr<const detail::ExtensionBox> box);
    void dropBox(std::type_index type);

    std::vector<std::shared_ptr<const detail::ExtensionBox>> m_extensions;
};

} // namespace ondrel::ui
