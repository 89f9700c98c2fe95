#pragma once

#include "platform/ui/services/clipboard.h"
#include "platform/ui/services/feedback.h"
#include "platform/ui/services/file_dialog_service.h"
#include "platform/ui/services/screen_tracker.h"
#include "platform/ui/services/share_service.h"
#include "platform/ui/services/url_launcher.h"
#include "platform/ui/services/video_player.h"
#include "platform/ui/services/web_view.h"
#include "platform/ui/services/window_manager.h"

#include <memory>

class QWidget;

namespace ondrel::ui {

// What screens ask of the system, provided at the app root; tests hand in recording fakes
// (platform/ui/testing/recording_ui_services_fixture.h). A null service is simply not provided.
struct UiServices
{
    std::shared_ptr<Clipboard> clipboard = {};
    std::shared_ptr<UrlLauncher> urlLauncher = {};
    std::shared_ptr<ShareService> share = {};
    std::shared_ptr<Feedback> feedback = {};
    std::shared_ptr<FileDialogService> fileDialogs = {};
    std::shared_ptr<WindowManager> windowManager = {};
    std::shared_ptr<ScreenTracker> screenTracker = {};
    std::shared_ptr<WebViewFactory> webViews = {};
    // Null until a video backend is wired: screens show their fallback.
    std::shared_ptr<VideoPlayerFactory> videoPlayers = {};

    // The Qt implementations for the main window `window`.
    static UiServices platform(QWidget* window);
    // Provides each service present to the subtree of `at`.
    void provideAt(QWidget* at) const;
};

} // namespace ondrel::ui
