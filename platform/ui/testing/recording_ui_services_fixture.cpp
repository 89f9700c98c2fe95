#include "platform/ui/testing/recording_ui_services_fixture.h"

#include <QThread>

namespace ondrel::ui::test {

namespace {

int loopLevel()
{
    return static_cast<int>(QThread::currentThread()->loopLevel());
}

} // namespace

QCoro::Task<ShareOutcome> FakeShareService::shareText(QString text, QString subject)
{
    shared.push_back({.text = std::move(text), .subject = std::move(subject)});
    return reply();
}

QCoro::Task<ShareOutcome> FakeShareService::shareFiles(QStringList paths, QString text)
{
    shared.push_back({.text = std::move(text), .paths = std::move(paths)});
    return reply();
}

QCoro::Task<ShareOutcome> FakeShareService::reply()
{
    if (!hold) {
        co_return answer;
    }
    Completer<ShareOutcome> held = m_held;
    co_return co_await held.future();
}

void FakeShareService::release(ShareOutcome outcome)
{
    m_held.complete(outcome);
    m_held = Completer<ShareOutcome>();
}

QCoro::Task<QStringList> FakeFileDialogService::ask(Kind kind, FileDialogOptions options)
{
    asked.push_back({.kind = kind, .options = std::move(options), .loopLevel = loopLevel()});
    m_open = true;
    Completer<QStringList> pending = m_pending;
    QStringList files = co_await pending.future();
    resumedAtLoopLevel.push_back(loopLevel());
    co_return files;
}

void FakeFileDialogService::answer(QStringList files)
{
    m_open = false;
    Completer<QStringList> pending = std::exchange(m_pending, Completer<QStringList>());
    pending.complete(std::move(files));
}

QCoro::Task<std::optional<QString>> FakeFileDialogService::pickFile(FileDialogOptions options)
{
    const QStringList files = co_await ask(Kind::pickFile, std::move(options));
    if (files.isEmpty()) {
        co_return std::nullopt;
    }
    co_return files.first();
}

QCoro::Task<QStringList> FakeFileDialogService::pickFiles(FileDialogOptions options)
{
    return ask(Kind::pickFiles, std::move(options));
}

QCoro::Task<std::optional<QString>> FakeFileDialogService::saveFile(FileDialogOptions options)
{
    const QStringList files = co_await ask(Kind::saveFile, std::move(options));
    if (files.isEmpty()) {
        co_return std::nullopt;
    }
    co_return files.first();
}

QWidget* FakeWebViewFactory::create(QWidget* parent, const QUrl& url)
{
    created.push_back(url);
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("web_view"));
    return view;
}

FakeVideoPlayer::FakeVideoPlayer(QWidget* parent, QUrl address)
    : url(std::move(address)), m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("video_surface"));
}

FakeVideoPlayer::~FakeVideoPlayer() = default;

QCoro::Task<bool> FakeVideoPlayer::initialize()
{
    initialized = loads;
    co_return loads;
}

std::unique_ptr<VideoPlayer> FakeVideoPlayerFactory::create(QWidget* parent, const QUrl& url)
{
    created.push_back(url);
    return std::make_unique<FakeVideoPlayer>(parent, url);
}

UiServices RecordingUiServices::bundle() const
{
    return UiServices{.clipboard = clipboard,
                      .urlLauncher = urlLauncher,
                      .share = share,
                      .feedback = feedback,
                      .fileDialogs = fileDialogs,
                      .windowManager = windowManager,
                      .screenTracker = screenTracker,
                      .webViews = webViews,
                      .videoPlayers = videoPlayers};
}

} // namespace ondrel::ui::test
