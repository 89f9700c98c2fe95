#include "platform/ui/services/ui_services.h"

#include "platform/ui/scope.h"

namespace ondrel::ui {

namespace {

template <typename T> void provideIfSet(QWidget* at, const std::shared_ptr<T>& service)
{
    if (service) {
        Scope::provide<T>(at, service);
    }
}

} // namespace

UiServices UiServices::platform(QWidget* window)
{
    auto clipboard = std::make_shared<QtClipboard>();
    auto launcher = std::make_shared<QtUrlLauncher>();
    return UiServices{
        .clipboard = clipboard,
        .urlLauncher = launcher,
        .share = std::make_shared<ClipboardShareService>(clipboard),
        .feedback = std::make_shared<Feedback>(),
        .fileDialogs = std::make_shared<QtFileDialogService>(window),
        .windowManager = std::make_shared<QtWindowManager>(window),
        .screenTracker = std::make_shared<ScreenTracker>(),
        .webViews = std::make_shared<PlaceholderWebViewFactory>(launcher),
    };
}

void UiServices::provideAt(QWidget* at) const
{
    provideIfSet(at, clipboard);
    provideIfSet(at, urlLauncher);
    provideIfSet(at, share);
    provideIfSet(at, feedback);
    provideIfSet(at, fileDialogs);
    provideIfSet(at, windowManager);
    provideIfSet(at, screenTracker);
    provideIfSet(at, webViews);
    provideIfSet(at, videoPlayers);
}

} // namespace ondrel::ui
