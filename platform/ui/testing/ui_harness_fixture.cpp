#include "platform/ui/testing/ui_harness_fixture.h"

#include "platform/async/virtual_clock_fixture.h"
#include "platform/ui/scope.h"
#include "platform/ui/text_style.h"
#include "platform/ui/theme_scope.h"

#include <QApplication>
#include <QTest>
#include <algorithm>

namespace ondrel::ui::test {

namespace {

// Embedded from Debian's fonts-dejavu-core at configure time (platform/ui/testing/CMakeLists.txt).
const QString kFontFolder = QStringLiteral(":/ondrel/testing/fonts/");

void loadBundledFonts(FontRegistry& fonts)
{
    for (const QString& file :
         {QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf")}) {
        if (fonts.addFont(kFontFolder + file).isEmpty()) {
            ADD_FAILURE() << "the bundled font " << file.toStdString() << " did not load";
        }
    }
    QApplication::setFont(UiHarness::font(14));
}

} // namespace

QSize pixelsOf(WindowSize size)
{
    return size == WindowSize::wide ? QSize(1280, 720) : QSize(900, 720);
}

UiHarness::UiHarness(WindowSize size)
    : m_driver(std::make_unique<VirtualAnimationDriver>(m_clock)),
      m_frames(std::make_unique<FrameScheduler>())
{
    loadBundledFonts(m_fonts);
    m_root = new QWidget();
    m_root->setObjectName(QStringLiteral("ui_harness_root"));
    Scope::provide<Clock>(m_root, m_clock);
    Scope::provide<FrameScheduler>(m_root, *m_frames);
    Scope::provide<LayoutSwitch>(m_root, m_layoutSwitch);
    Scope::provide<FontRegistry>(m_root, m_fonts);
    m_services.bundle().provideAt(m_root);
    ThemeData theme;
    theme.fontFamilies = {fontFamily()};
    ThemeScope::set(m_root, theme);
    m_root->resize(pixelsOf(size));
    m_root->show();
    pumpFrames();
}

UiHarness::~UiHarness()
{
    delete m_root;
    pumpFrames();
}

void UiHarness::advance(std::chrono::milliseconds by)
{
    using namespace std::chrono_literals;
    pumpFrames();
    while (by > 0ms) {
        const auto step = std::min<std::chrono::milliseconds>(16ms, by);
        m_clock.advance(step);
        m_driver->step();
        pumpFrames();
        by -= step;
    }
}

void UiHarness::pumpFrames()
{
    testkit::settle(m_clock);
}

void UiHarness::resizeWindow(QSize size)
{
    m_root->resize(size);
    pumpFrames();
}

void UiHarness::setRtl(bool rtl)
{
    m_root->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    pumpFrames();
}

void UiHarness::click(QWidget* widget, Qt::MouseButton button)
{
    if (widget == nullptr) {
        return;
    }
    QTest::mouseClick(widget, button, Qt::NoModifier, widget->rect().center());
    pumpFrames();
}

void UiHarness::type(QWidget* widget, const QString& text)
{
    QTest::keyClicks(widget, text);
    pumpFrames();
}

void UiHarness::key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
    pumpFrames();
}

QString UiHarness::fontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QFont UiHarness::font(double pixelSize)
{
    QFont f(fontFamily());
    f.setPointSizeF(pointsForPixels(pixelSize));
    return f;
}

} // namespace ondrel::ui::test
