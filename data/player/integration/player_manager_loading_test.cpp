// The player manager's loading rules with a main player that fails or holds its loads on purpose
// (the rest of the stack real: the message repository on the real store against the stand-in, the
// audio facade): retries by connectivity and error, the error and offline outcomes, a newer
// request silencing an older one, the slow-load flag on the virtual clock, the start position
// and the controls' states.
#include "audio_service/models/audio_failure.h"
#include "audio_service/tests/fake_main_player_fixture.h"
#include "data/player/integration/player_stand_in_fixture.h"
#include "domain/session/connectivity_use_cases.h"

using namespace ondrel;
using namespace ondrel::player_testing;
using namespace std::chrono_literals;

namespace {

// The package's recording main player, whose loads can fail with a given error or wait until the
// test lets them go.
class ScriptedMainPlayer final : public audio::MainAudioPlayer
{
public:
    std::optional<OndrelError> failWith;
    std::optional<Completer<void>> hold;
    int loads = 0;
    int plays = 0;
    QStringList loadedUris;

    QCoro::Task<Result<std::optional<audio::Duration>>>
    setAudioSource(audio::AudioSourcePtr source, std::optional<audio::Duration> position,
                   bool preload, bool reset) override
    {
        ++loads;
        loadedUris << source->uri().toString();
        if (hold) {
            Completer<void> wait = *hold;
            co_await wait.future();
        }
        if (failWith) {
            co_return std::unexpected(*failWith);
        }
        co_return co_await inner.setAudioSource(source, position, preload, reset);
    }
    QCoro::Task<VoidResult> play() override
    {
        ++plays;
        return inner.play();
    }
    QCoro::Task<VoidResult> pause() override { return inner.pause(); }
    QCoro::Task<VoidResult> stop() override { return inner.stop(); }
    QCoro::Task<VoidResult> seek(audio::Duration p) override { return inner.seek(p); }
    QCoro::Task<VoidResult> seekBeforePlayback(audio::Duration p) override
    {
        return inner.seekBeforePlayback(p);
    }
    QCoro::Task<VoidResult> setSpeed(double s) override { return inner.setSpeed(s); }
    QCoro::Task<VoidResult> playFromLoadedState(audio::Duration p, double s) override
    {
        ++plays;
        return inner.playFromLoadedState(p, s);
    }
    QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double s) override
    {
        return inner.prepareLoadedSourceSpeed(s);
    }
    QCoro::Task<VoidResult> setFollowLive(bool f) override { return inner.setFollowLive(f); }
    QCoro::Task<VoidResult> setLivePlaybackConfig(audio::LivePlaybackConfig c) override
    {
        return inner.setLivePlaybackConfig(c);
    }
    audio::LivePlaybackState livePlaybackState() const override
    {
        return inner.livePlaybackState();
    }
    Stream<audio::LivePlaybackState> livePlaybackStateStream() const override
    {
        return inner.livePlaybackStateStream();
    }
    const std::set<audio::PlaybackFormat>& supportedFormats() const override
    {
        return inner.supportedFormats();
    }
    audio::PlayerState state() const override { return inner.state(); }
    Stream<audio::PlayerState> stateStream() const override { return inner.stateStream(); }
    audio::Duration position() const override { return inner.position(); }
    Stream<audio::Duration> positionStream() const override { return inner.positionStream(); }
    audio::Duration duration() const override { return inner.duration(); }
    Stream<audio::Duration> durationStream() const override { return inner.durationStream(); }
    audio::Duration bufferedPosition() const override { return inner.bufferedPosition(); }
    Stream<audio::Duration> bufferedPositionStream() const override
    {
        return inner.bufferedPositionStream();
    }
    double speed() const override { return inner.speed(); }
    Stream<double> speedStream() const override { return inner.speedStream(); }
    audio::AudioSourcePtr audioSource() const override { return inner.audioSource(); }
    bool isExpectedPrePlayIdleState() const override { return true; }
    bool isSpuriousEarlyPlaybackComplete(audio::Duration) const override { return false; }

    audio::testing::FakeMainPlayer inner;
};

class Connection final : public GetConnectionType
{
public:
    InternetStatus status = InternetStatus::connectedWifi;
    Stream<InternetStatus> call() override { return {}; }
    InternetStatus current() const override { return status; }
};

class PlayerManagerLoading : public message_repository_testing::MessageRepositoryTest
{
protected:
    void SetUp() override
    {
        MessageRepositoryTest::SetUp();
        LogTree::plant(logs, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
        facade = facadeOver(mainPlayer, clock);
        int next = 0;
        player = PlayerManager::create(
            {.audio = facade,
             .messages = repository,
             .preferences = preferences.repository,
             .connection = connection,
             .analytics = analytics,
             .serviceBase = service->baseUrl(),
             .logger = std::make_shared<OndrelLoggerImpl>(QStringLiteral("PlayerManager")),
             .newExecutionId = [next]() mutable { return QStringLiteral("run-%1").arg(++next); },
             .clock = clock});
        player->start();
        offlineWatch = player->offlineStopEvents().listen([this](bool) { ++offlineStops; });
    }
    void TearDown() override
    {
        offlineWatch.cancel();
        // Heard saves write the store: they end before it closes.
        testkit::waitUntil([this] {
            clock.advance(50ms);
            return !player->hasPendingHeardSaves();
        });
        player.reset();
        facade.reset();
        LogTree::uprootAll();
        MessageRepositoryTest::TearDown();
    }

    Message stored(const QString& id, qint64 durationMs = 10'000, qint64 heardMs = 0)
    {
        Message message = message_store_testing::messageOf(id, QStringLiteral("c-1"), 1);
        message.durationMs = durationMs;
        message.clientHeardMs = heardMs;
        message.audio = MessageAudio{.id = QStringLiteral("a1"),
                                     .url = QStringLiteral("https://cdn.example.com/") + id +
                                            QStringLiteral(".mp3"),
                                     .durationMs = durationMs};
        EXPECT_FALSE(settled(repository->store(message)));
        return message;
    }
    // Plays a message and lets everything that follows run (its retries included).
    void play(const Message& message)
    {
        settled(playing(player, message));
        for (int i = 0; i < 20; ++i) {
            clock.advance(0ms);
            testkit::drainEvents();
        }
    }
    static QCoro::Task<bool> playing(std::shared_ptr<PlayerManager> p, Message m)
    {
        co_await p->playMessage(m, {});
        co_return true;
    }
    bool logged(const QString& text) const
    {
        const QList<LogLine> lines = logs->lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const LogLine& line) { return line.message.contains(text); });
    }

    std::shared_ptr<ScriptedMainPlayer> mainPlayer = std::make_shared<ScriptedMainPlayer>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<audio::CoreAudioService> facade;
    std::shared_ptr<PlayerManager> player;
    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
    Subscription offlineWatch;
    int offlineStops = 0;
};

TEST_F(PlayerManagerLoading, RetriesByConnectivityAndErrorThenShowsTheError)
{
    struct Case
    {
        InternetStatus status;
        OndrelError error;
        int loads;
        int offlineStops;
    };
    const Case cases[] = {
        // Offline: three retries, then the offline stop.
        {InternetStatus::notConnected, audio::playerFailure(u"(-1100) no host"_qs), 4, 1},
        // Online: a plain error is retried five times; no offline stop.
        {InternetStatus::connectedWifi, OndrelError{.message = u"engine broke"_qs}, 6, 0},
        // Online, a code no retry mends: no retry at all.
        {InternetStatus::connectedEthernet, audio::playerFailure(u"(-1100) no host"_qs), 1, 0},
    };
    int round = 0;
    for (const Case& c : cases) {
        connection->status = c.status;
        mainPlayer->failWith = c.error;
        mainPlayer->loads = 0;
        offlineStops = 0;
        play(stored(QStringLiteral("retry-%1").arg(++round)));
        EXPECT_EQ(mainPlayer->loads, c.loads) << round;
        EXPECT_EQ(offlineStops, c.offlineStops) << round;
        EXPECT_EQ(player->state().messageState, MessageState::error) << round;
        EXPECT_EQ(player->state().playButtonState, PlayButtonState::play);
        EXPECT_FALSE(player->isAudioLoading());
    }
    EXPECT_TRUE(logged(u"[WatchAudioUrl] Starting URL-change watch for retry-3"_qs));
    // A load given up on is reported.
    EXPECT_TRUE(logged(u"[SetupAudio] Audio source failed to load"_qs));
    EXPECT_FALSE(logged(u"[WatchAudioUrl] Starting URL-change watch for retry-1"_qs));
}

TEST_F(PlayerManagerLoading, ANewerRequestSilencesTheOlderOne)
{
    const Message first = stored(u"first"_qs);
    const Message second = stored(u"second"_qs);
    mainPlayer->hold.emplace();
    Completer<void> gate = *mainPlayer->hold;
    runDetached(player->playMessage(first, {}), u"first"_qs);
    ASSERT_TRUE(testkit::waitUntil([this] {
        clock.advance(0ms);
        return mainPlayer->loads == 1;
    }));
    EXPECT_TRUE(player->isAudioLoading());

    // The slow-load flag: 6 s without progress while loading.
    clock.advance(5999ms);
    EXPECT_FALSE(player->isTakingToLongToLoad());
    clock.advance(1ms);
    testkit::settle(clock);
    EXPECT_TRUE(player->isTakingToLongToLoad());
    bool delayedReported = false;
    for (const auto& event : analyticsClient->events()) {
        delayedReported = delayedReported || (event.name == u"Playback Load Delayed"_qs &&
                                              event.property(u"load_time_ms"_qs) == u"6000"_qs);
    }
    EXPECT_TRUE(delayedReported);

    runDetached(player->playMessage(second, {}), u"second"_qs);
    ASSERT_TRUE(testkit::waitUntil([this] {
        clock.advance(0ms);
        return mainPlayer->loads == 2;
    }));
    EXPECT_FALSE(player->isTakingToLongToLoad()) << "a new load restarts the 6 s";
    // Both loads end now: only the newer request goes on.
    gate.complete();
    ASSERT_TRUE(testkit::waitUntil([this] {
        clock.advance(0ms);
        return logged(u"[SetupAudio] Message second loaded"_qs);
    }));
    testkit::settle(clock);
    EXPECT_EQ(player->executionId(), u"run-2"_qs);
    EXPECT_EQ(player->loadedMessageId(), u"second"_qs);
    EXPECT_EQ(player->selectedMessage()->messageId, u"second"_qs);
    EXPECT_FALSE(logged(u"[SetupAudio] Message first loaded"_qs));
    EXPECT_EQ(mainPlayer->plays, 1);
}

TEST_F(PlayerManagerLoading, TheStartPosition)
{
    struct Case
    {
        qint64 duration;
        qint64 heard;
        qint64 start;
    };
    for (const Case c : {Case{3000, 1500, 0}, Case{3001, 1500, 1500}, Case{3001, 2001, 0},
                         Case{10'000, 8'999, 8'999}, Case{10'000, 9'000, 0}}) {
        Message message{.durationMs = c.duration, .clientHeardMs = c.heard};
        TranslatedMessageInfo info{.durationMs = c.duration};
        EXPECT_EQ(player->calculateInitialPositionForMessage(message, info),
                  std::chrono::milliseconds(c.start))
            << c.duration << "/" << c.heard;
    }
}

TEST_F(PlayerManagerLoading, PauseAndResumeOfALoadedMessage)
{
    const Message message = stored(u"controls"_qs);
    play(message);
    ASSERT_TRUE(player->isAudioLoaded());
    mainPlayer->inner.setPlaying(true);
    testkit::settle(clock);
    EXPECT_EQ(player->state(), (PlayerManagerState{.playButtonState = PlayButtonState::pause,
                                                   .messageState = MessageState::playing,
                                                   .playing = true}));

    settled([](std::shared_ptr<PlayerManager> p) -> QCoro::Task<bool> {
        co_await p->pause();
        co_return true;
    }(player));
    testkit::settle(clock);
    EXPECT_TRUE(player->state().isPaused);
    EXPECT_EQ(player->state().playButtonState, PlayButtonState::play);

    settled([](std::shared_ptr<PlayerManager> p) -> QCoro::Task<bool> {
        co_await p->resume({});
        co_return true;
    }(player));
    testkit::settle(clock);
    EXPECT_TRUE(player->state().isPaused) << "never set back";
    EXPECT_TRUE(mainPlayer->inner.state().playing);

    // Seeking before the end; a rewind of 10 s from 25 s seeks to 15 s.
    (void)mainPlayer->inner.seek(std::chrono::seconds(25));
    testkit::settle(clock);
    ASSERT_EQ(player->currentPosition(), std::chrono::seconds(25));
    settled([](std::shared_ptr<PlayerManager> p) -> QCoro::Task<bool> {
        co_await p->rewind(10);
        co_return true;
    }(player));
    EXPECT_EQ(player->currentPosition(), std::chrono::seconds(15));
}

} // namespace
