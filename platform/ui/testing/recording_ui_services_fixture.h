#pragma once

#include "platform/async/completer.h"
#include "platform/ui/services/ui_services.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

namespace ondrel::ui::test {

class FakeClipboard final : public Clipboard
{
public:
    void setText(const QString& text) override { writes.push_back(text); }
    QString text() const override { return writes.empty() ? QString() : writes.back(); }

    std::vector<QString> writes;
};

// Goes through the real scheme check; records what reached the system and answers `answer`.
class RecordingUrlLauncher final : public UrlLauncher
{
public:
    std::vector<QUrl> opened;
    bool answer = true;

protected:
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return answer;
    }
};

// Answers `answer` at once, or holds every share until `release` while `hold` is set.
class FakeShareService final : public ShareService
{
public:
    QCoro::Task<ShareOutcome> shareText(QString text, QString subject) override;
    QCoro::Task<ShareOutcome> shareFiles(QStringList paths, QString text) override;
    void release(ShareOutcome outcome);

    struct Shared
    {
        QString text = {};
        QString subject = {};
        QStringList paths = {};
    };
    std::vector<Shared> shared;
    ShareOutcome answer = ShareOutcome::success;
    bool hold = false;

private:
    QCoro::Task<ShareOutcome> reply();
    Completer<ShareOutcome> m_held;
};

class RecordingFeedback final : public Feedback
{
public:
    void haptic(HapticKind kind) override { haptics.push_back(kind); }
    void clickSound() override { ++clicks; }

    std::vector<HapticKind> haptics;
    int clicks = 0;
};

// Every dialog stays open until the test answers it. Records the event-loop nesting level when a
// dialog is asked for and when the caller resumes: both are the caller's own level, since
// awaiting a dialog runs no loop of its own.
class FakeFileDialogService final : public FileDialogService
{
public:
    enum class Kind { pickFile, pickFiles, saveFile };
    struct Asked
    {
        Kind kind = Kind::pickFile;
        FileDialogOptions options = {};
        int loopLevel = 0;
    };

    QCoro::Task<std::optional<QString>> pickFile(FileDialogOptions options) override;
    QCoro::Task<QStringList> pickFiles(FileDialogOptions options) override;
    QCoro::Task<std::optional<QString>> saveFile(FileDialogOptions options) override;

    // Answers the open dialog (an empty list cancels it).
    void answer(QStringList files);
    bool isOpen() const { return m_open; }

    std::vector<Asked> asked;
    std::vector<int> resumedAtLoopLevel;

private:
    QCoro::Task<QStringList> ask(Kind kind, FileDialogOptions options);
    Completer<QStringList> m_pending;
    bool m_open = false;
};

class FakeWindowManager final : public WindowManager
{
public:
    bool isMaximized() const override { return maximized; }
    void maximize() override
    {
        maximized = true;
        calls.push_back(QStringLiteral("maximize"));
    }
    void restore() override
    {
        maximized = false;
        calls.push_back(QStringLiteral("restore"));
    }
    void bringToFront() override { calls.push_back(QStringLiteral("bringToFront")); }

    bool maximized = false;
    QStringList calls;
};

class RecordingScreenTracker final : public ScreenTracker
{
public:
    void trackScreen(const QString& screenName) override { screens << screenName; }
    QStringList screens;
};

class FakeWebViewFactory final : public WebViewFactory
{
public:
    QWidget* create(QWidget* parent, const QUrl& url) override;
    std::vector<QUrl> created;
};

class FakeVideoPlayer final : public VideoPlayer
{
public:
    FakeVideoPlayer(QWidget* parent, QUrl url);
    ~FakeVideoPlayer() override;

    QWidget* widget() const override { return m_widget; }
    QCoro::Task<bool> initialize() override;
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void seekTo(std::chrono::milliseconds to) override { at = to; }
    bool isPlaying() const override { return playing; }
    std::chrono::milliseconds position() const override { return at; }
    std::chrono::milliseconds duration() const override { return length; }
    double aspectRatio() const override { return initialized ? ratio : 0.0; }

    QUrl url;
    bool loads = true;
    bool initialized = false;
    bool playing = false;
    std::chrono::milliseconds at{0};
    std::chrono::milliseconds length{60000};
    double ratio = 16.0 / 9.0;

private:
    QWidget* m_widget = nullptr;
};

class FakeVideoPlayerFactory final : public VideoPlayerFactory
{
public:
    std::unique_ptr<VideoPlayer> create(QWidget* parent, const QUrl& url) override;
    std::vector<QUrl> created;
};

// One of each fake, and the bundle that hands them to an app root.
struct RecordingUiServices
{
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<RecordingUrlLauncher> urlLauncher = std::make_shared<RecordingUrlLauncher>();
    std::shared_ptr<FakeShareService> share = std::make_shared<FakeShareService>();
    std::shared_ptr<RecordingFeedback> feedback = std::make_shared<RecordingFeedback>();
    std::shared_ptr<FakeFileDialogService> fileDialogs = std::make_shared<FakeFileDialogService>();
    std::shared_ptr<FakeWindowManager> windowManager = std::make_shared<FakeWindowManager>();
    std::shared_ptr<RecordingScreenTracker> screenTracker =
        std::make_shared<RecordingScreenTracker>();
    std::shared_ptr<FakeWebViewFactory> webViews = std::make_shared<FakeWebViewFactory>();
    std::shared_ptr<FakeVideoPlayerFactory> videoPlayers =
        std::make_shared<FakeVideoPlayerFactory>();

    UiServices bundle() const;
};

} // namespace ondrel::ui::test
