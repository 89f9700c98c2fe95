#include "platform/ui/theme_data.h"

#include "platform/ui/lerp.h"
#include "platform/ui/text_style.h"

#include <algorithm>

namespace ondrel::ui {

namespace detail {
ExtensionBox::~ExtensionBox() = default;
} // namespace detail

namespace {

// The engine's own colours for roles a theme leaves open.
ThemeColors engineDefaults(Brightness brightness)
{
    const bool dark = brightness == Brightness::dark;
    ThemeColors c;
    c.primary = dark ? QColor(0x90, 0xCA, 0xF9) : QColor(0x21, 0x96, 0xF3);
    c.onPrimary = dark ? QColor(Qt::black) : QColor(Qt::white);
    c.scaffoldBackground = dark ? QColor(0x30, 0x30, 0x30) : QColor(0xFA, 0xFA, 0xFA);
    c.canvas = dark ? QColor(0x30, 0x30, 0x30) : QColor(0xFA, 0xFA, 0xFA);
    c.card = dark ? QColor(0x42, 0x42, 0x42) : QColor(Qt::white);
    c.dialogBackground = dark ? QColor(0x42, 0x42, 0x42) : QColor(Qt::white);
    c.divider = dark ? QColor(0xFF, 0xFF, 0xFF, 0x1F) : QColor(0, 0, 0, 0x1F);
    c.icon = dark ? QColor(Qt::white) : QColor(0, 0, 0, 0xDD);
    c.text = dark ? QColor(Qt::white) : QColor(0, 0, 0, 0xDD);
    c.disabled = dark ? QColor(0xFF, 0xFF, 0xFF, 0x62) : QColor(0, 0, 0, 0x61);
    c.appBarBackground = c.primary;
    c.appBarForeground = c.onPrimary;
    c.bottomBarBackground = c.canvas;
    c.splash = dark ? QColor(0xFF, 0xFF, 0xFF, 0x40) : QColor(0, 0, 0, 0x40);
    c.highlight = dark ? QColor(0xFF, 0xFF, 0xFF, 0x40) : QColor(0, 0, 0, 0x40);
    c.inputLabel = c.text;
    c.inputHelper = c.disabled;
    c.inputHint = c.disabled;
    c.inputError = QColor(0xD3, 0x2F, 0x2F);
    c.inputPrefix = c.text;
    c.inputFill = c.canvas;
    c.inputBorder = c.divider;
    c.switchThumb = c.primary;
    c.switchTrack = c.disabled;
    return c;
}

ThemeColors resolved(const ThemeColors& given, Brightness brightness)
{
    ThemeColors c = engineDefaults(brightness);
#define ONDREL_UI_TAKE_ROLE(role)                                                                  \
    if (given.role.isValid()) {                                                                    \
        c.role = given.role;                                                                       \
    }
    ONDREL_UI_THEME_COLOR_ROLES(ONDREL_UI_TAKE_ROLE)
#undef ONDREL_UI_TAKE_ROLE
    return c;
}

QColor opaqueOver(const QColor& color, const QColor& background)
{
    const double a = color.alphaF();
    return QColor::fromRgbF(color.redF() * a + background.redF() * (1 - a),
                            color.greenF() * a + background.greenF() * (1 - a),
                            color.blueF() * a + background.blueF() * (1 - a));
}

} // namespace

ThemeColors ThemeColors::lerp(const ThemeColors& a, const ThemeColors& b, double t)
{
    ThemeColors c;
#define ONDREL_UI_LERP_ROLE(role)                                                                  \
    c.role = (a.role.isValid() && b.role.isValid()) ? ui::lerp(a.role, b.role, t)                  \
                                                    : (t < 0.5 ? a.role : b.role);
    ONDREL_UI_THEME_COLOR_ROLES(ONDREL_UI_LERP_ROLE)
#undef ONDREL_UI_LERP_ROLE
    return c;
}

bool ThemeData::operator==(const ThemeData& other) const
{
    if (brightness != other.brightness || textScale != other.textScale ||
        fontFamilies != other.fontFamilies || fontSize != other.fontSize ||
        colors != other.colors || m_extensions.size() != other.m_extensions.size()) {
        return false;
    }
    for (const auto& box : m_extensions) {
        const detail::ExtensionBox* theirs = other.findBox(box->type());
        if (theirs == nullptr || (theirs != box.get() && !box->equals(*theirs))) {
            return false;
        }
    }
    return true;
}

QPalette ThemeData::palette() const
{
    const ThemeColors c = resolved(colors, brightness);
    const QColor window = opaqueOver(c.scaffoldBackground, Qt::white);
    const QColor text = opaqueOver(c.text, window);
    const QColor base = opaqueOver(c.canvas, window);
    const QColor button = opaqueOver(c.primary, window);
    const QColor disabled = opaqueOver(c.disabled, window);
    const QColor divider = opaqueOver(c.divider, window);

    QPalette p(button, window);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, off ? disabled : text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, opaqueOver(c.inputFill, base));
        p.setColor(group, QPalette::Text, off ? disabled : text);
        p.setColor(group, QPalette::PlaceholderText, opaqueOver(c.inputHint, base));
        // The standard button: the brand's face with text in the normal text colour.
        p.setColor(group, QPalette::Button, off ? disabled : button);
        p.setColor(group, QPalette::ButtonText, off ? disabled : text);
        p.setColor(group, QPalette::BrightText, opaqueOver(c.onPrimary, button));
        p.setColor(group, QPalette::Highlight, button);
        p.setColor(group, QPalette::HighlightedText, opaqueOver(c.onPrimary, button));
        p.setColor(group, QPalette::Link, button);
        p.setColor(group, QPalette::LinkVisited, button);
        p.setColor(group, QPalette::ToolTipBase, opaqueOver(c.card, window));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Mid, divider);
        p.setColor(group, QPalette::Midlight, divider.lighter(110));
        p.setColor(group, QPalette::Dark, divider.darker(150));
        p.setColor(group, QPalette::Light, window.lighter(110));
        p.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 0x40));
    }
    return p;
}

QFont ThemeData::font() const
{
    QFont f;
    if (!fontFamilies.isEmpty()) {
        f.setFamilies(fontFamilies);
    }
    f.setPointSizeF(pointsForPixels(fontSize * textScale));
    return f;
}

ThemeData ThemeData::lerp(const ThemeData& a, const ThemeData& b, double t)
{
    const ThemeData& near = t < 0.5 ? a : b;
    ThemeData result;
    result.brightness = near.brightness;
    result.textScale = near.textScale;
    result.fontFamilies = near.fontFamilies;
    result.fontSize = lerpDouble(a.fontSize, b.fontSize, t);
    result.colors = ThemeColors::lerp(a.colors, b.colors, t);
    for (const auto& box : a.m_extensions) {
        result.m_extensions.push_back(box->lerp(b.findBox(box->type()), t));
    }
    for (const auto& box : b.m_extensions) {
        if (a.findBox(box->type()) == nullptr) {
            result.m_extensions.push_back(box);
        }
    }
    return result;
}

const detail::ExtensionBox* ThemeData::findBox(std::type_index type) const
{
    for (const auto& box : m_extensions) {
        if (box->type() == type) {
            return box.get();
        }
    }
    return nullptr;
}

void ThemeData::putBox(std::shared_ptr<const detail::ExtensionBox> box)
{
    for (auto& held : m_extensions) {
        if (held->type() == box->type()) {
            held = std::move(box);
            return;
        }
    }
    m_extensions.push_back(std::move(box));
}

void ThemeData::dropBox(std::type_index type)
{
    std::erase_if(m_extensions, [&](const auto& box) { return box->type() == type; });
}

} // namespace ondrel::ui
