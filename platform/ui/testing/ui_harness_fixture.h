#pragma once

#include "platform/async/clock.h"
#include "platform/ui/font_registry.h"
#include "platform/ui/frame_scheduler.h"
#include "platform/ui/layout_switch.h"
#include "platform/ui/testing/recording_ui_services_fixture.h"
#include "platform/ui/testing/virtual_animation_driver_fixture.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace ondrel::ui::test {

// The window sizes UI tests run at: the host's default (wide) and a narrow one.
enum class WindowSize { wide, narrow };
QSize pixelsOf(WindowSize size);

// The app root of one UI test: a shown top-level window of a preset size with the services a
// screen finds through its scope (the virtual Clock, the FrameScheduler, the LayoutSwitch, the
// FontRegistry, and recording fakes of the UiServices), Qt's animations on the virtual clock, and
// DejaVu Sans as the font. A test of routes builds an AppRoot inside it with `services().bundle()`.
// Nothing sleeps: `advance` moves time, `pumpFrames` runs what is ready.
class UiHarness
{
public:
    explicit UiHarness(WindowSize size = WindowSize::wide);
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    // The window; build the screen under test as its child.
    QWidget* root() const { return m_root; }
    VirtualClock& clock() { return m_clock; }
    FrameScheduler& frames() { return *m_frames; }
    LayoutSwitch& layoutSwitch() { return m_layoutSwitch; }
    FontRegistry& fonts() { return m_fonts; }
    VirtualAnimationDriver& animations() { return *m_driver; }
    RecordingUiServices& services() { return m_services; }

    // Moves time by `by` in frames of at most 16 ms: timers fire, animations step and frames are
    // painted as they come due.
    void advance(std::chrono::milliseconds by);
    // Runs everything that is ready now: posted events, paints, post-frame callbacks.
    void pumpFrames();
    void resizeWindow(QSize size);
    void resizeWindow(WindowSize size) { resizeWindow(pixelsOf(size)); }
    // Right-to-left layout for the whole window.
    void setRtl(bool rtl = true);

    // The widget named `objectName` under the root; a failure of the test when there is none.
    template <typename T = QWidget> T* find(const QString& objectName) const
    {
        T* found = m_root->findChild<T*>(objectName);
        if (found == nullptr) {
            ADD_FAILURE() << "no widget named " << objectName.toStdString();
        }
        return found;
    }

    void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
    void click(const QString& objectName) { click(find<QWidget>(objectName)); }
    void type(QWidget* widget, const QString& text);
    void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The one family UI tests draw in, and a font of it at a pixel size.
    static QString fontFamily();
    static QFont font(double pixelSize);

private:
    VirtualClock m_clock;
    std::unique_ptr<VirtualAnimationDriver> m_driver;
    std::unique_ptr<FrameScheduler> m_frames;
    LayoutSwitch m_layoutSwitch;
    FontRegistry m_fonts;
    RecordingUiServices m_services;
    QWidget* m_root = nullptr;
};

} // namespace ondrel::ui::test
