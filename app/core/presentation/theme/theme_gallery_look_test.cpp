#include "app/core/presentation/theme/ondrel_colors.h"
#include "app/core/presentation/theme/ondrel_fonts.h"
#include "app/core/presentation/theme/ondrel_text_theme.h"
#include "app/core/presentation/theme/ondrel_themes.h"
#include "app/core/presentation/values/ondrel_icons.h"
#include "platform/ui/testing/look_fixture.h"
#include "platform/ui/testing/ui_harness_fixture.h"
#include "platform/ui/theme_scope.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using ui::test::UiHarness;

struct NamedColor
{
    const char* name;
    QColor OndrelColors::*field;
};

const NamedColor kColors[] = {
#define GALLERY_COLOR(field, light, dark) {#field, &OndrelColors::field},
#define GALLERY_GRADIENT(field, light, dark)
    ONDREL_COLORS_FIELDS(GALLERY_COLOR, GALLERY_GRADIENT)
#undef GALLERY_COLOR
#undef GALLERY_GRADIENT
};

struct NamedStyle
{
    const char* name;
    ui::TextStyle OndrelTextTheme::*style;
};

const NamedStyle kStyles[] = {
#define GALLERY_STYLE(style, ...) {#style, &OndrelTextTheme::style},
    ONDREL_TEXT_STYLES(GALLERY_STYLE, none)
#undef GALLERY_STYLE
};

// Everything the theme holds on one page: the swatches with their names, the two gradients, the
// eighteen styles in their mobile and desktop sizes, and every icon of the icon font.
class ThemeGallery : public QWidget
{
public:
    explicit ThemeGallery(QWidget* parent) : QWidget(parent) { resize(1280, 1520); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const OndrelColors& colors = ondrelColors(this);
        const OndrelTextTheme mobile = ondrelText(this);
        const OndrelTextTheme desktop = OndrelTextTheme::desktop(mobile.fontFamilies);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), colors.scaffoldBackground);
        const QColor text = colors.textPrimary;
        const QFont caption = mobile.caption.font();

        // Swatches, eight to a row.
        int x = 24, y = 24;
        const int cellW = 154, cellH = 64;
        int column = 0;
        for (const NamedColor& swatch : kColors) {
            const QRectF chip(x, y, cellW - 12, 36);
            p.setPen(QPen(colors.border, 1));
            p.setBrush(colors.*swatch.field);
            p.drawRoundedRect(chip, 8, 8);
            p.setPen(text);
            p.setFont(caption);
            p.drawText(QRectF(x, y + 38, cellW - 12, 20), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromLatin1(swatch.name));
            if (++column == 8) {
                column = 0;
                x = 24;
                y += cellH;
            } else {
                x += cellW;
            }
        }
        y += cellH + 8;
        const QRectF brand(24, y, 600, 60);
        const QRectF share(640, y, 600, 60);
        QPainterPath brandPath, sharePath;
        brandPath.addRoundedRect(brand, 12, 12);
        sharePath.addRoundedRect(share, 12, 12);
        p.fillPath(brandPath, colors.brandGradient.toGradient(brand));
        p.fillPath(sharePath, colors.shareBackgroundGradient.toGradient(share));
        p.setPen(colors.white);
        p.setFont(mobile.label.font());
        p.drawText(brand.adjusted(16, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("brandGradient"));
        p.setPen(text);
        p.drawText(share.adjusted(16, 0, 0, 0), Qt::AlignVCenter,
                   QStringLiteral("shareBackgroundGradient"));
        y += 84;

        // The styles: mobile on the left, desktop on the right.
        for (const NamedStyle& style : kStyles) {
            const ui::TextStyle& m = mobile.*style.style;
            const ui::TextStyle& d = desktop.*style.style;
            const double line = std::max(m.lineHeight(), d.lineHeight()) + 6;
            p.setPen(colors.textSecondary);
            p.setFont(caption);
            p.drawText(QRectF(24, y, 150, line), Qt::AlignVCenter, QString::fromLatin1(style.name));
            p.setPen(text);
            p.setFont(m.font());
            p.drawText(QRectF(180, y, 520, line), Qt::AlignVCenter,
                       QStringLiteral("Voice messages %1 px").arg(*m.size));
            p.setFont(d.font());
            p.drawText(QRectF(720, y, 540, line), Qt::AlignVCenter,
                       QStringLiteral("Voice messages %1 px").arg(*d.size));
            y += static_cast<int>(line);
        }
        y += 16;

        // The icons, 28 to a row.
        QFont iconFont(OndrelIcons::fontFamily.toString());
        iconFont.setPixelSize(28);
        p.setPen(colors.primaryText);
        p.setFont(iconFont);
        column = 0;
        x = 24;
        for (const auto& [name, icon] : OndrelIcons::icoMoon()) {
            p.drawText(QRectF(x, y, 40, 40), Qt::AlignCenter, icon.text());
            if (++column == 28) {
                column = 0;
                x = 24;
                y += 44;
            } else {
                x += 44;
            }
        }
    }
};

TEST(ThemeGalleryLookTest, SavesTheGalleryInLightAndDark)
{
    UiHarness harness;
    ASSERT_TRUE(registerOndrelFonts(harness.fonts()));
    harness.resizeWindow(QSize(1280, 1520));
    auto* gallery = new ThemeGallery(harness.root());
    gallery->show();
    const OndrelFontFamilies families = OndrelFontFamilies::brand();
    for (const auto& [name, theme] : {std::pair{"theme_gallery_light", buildLightTheme(families)},
                                      std::pair{"theme_gallery_dark", buildDarkTheme(families)}}) {
        ui::ThemeScope::set(harness.root(), theme);
        harness.pumpFrames();
        const QString path = ui::test::saveLook(gallery, QString::fromLatin1(name));
        EXPECT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
    }
}

} // namespace
} // namespace ondrel
