#pragma once

// The player manager walking play queues as the app wires it, on the real stores: the real
// message repository and local store (temp files) against the stand-in, the real heard-position
// queue delivering to it, the play queue service over the real store, and the audio facade over
// a main player that plays nothing but says what it was asked and reports what the test makes it
// report (loaded, playing, at a position, at its end). Timers run on the virtual clock.
#include "data/messages/repository/message_sync_fixture.h"
#include "data/player/integration/player_stand_in_fixture.h"
#include "data/player/play_queue_service/play_queue_repository_impl.h"
#include "data/player/play_queue_service/play_queue_service.h"

namespace ondrel::player_testing {

// A main player whose every load succeeds with the duration the test sets, and whose state,
// position and completion the test drives.
class DrivenMainPlayer final : public audio::MainAudioPlayer
{
public:
    QStringList loadedUris;
    audio::Duration nextDuration = std::chrono::seconds(10);
    std::optional<audio::LivePlaybackConfig> liveConfig;
    std::vector<double> speeds;

    QCoro::Task<Result<std::optional<audio::Duration>>>
    setAudioSource(audio::AudioSourcePtr source, std::optional<audio::Duration> position, bool,
                   bool) override
    {
        loadedUris << source->uri().toString();
        m_source = source;
        m_duration.add(nextDuration);
        m_position.add(position.value_or(audio::Duration::zero()));
        m_state.add({.playing = false, .processingState = audio::ProcessingState::ready});
        co_return std::optional<audio::Duration>(nextDuration);
    }
    QCoro::Task<VoidResult> play() override { co_return setPlaying(true); }
    QCoro::Task<VoidResult> pause() override { co_return setPlaying(false); }
    QCoro::Task<VoidResult> stop() override
    {
        m_state.add({.playing = false, .processingState = audio::ProcessingState::idle});
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> seek(audio::Duration p) override
    {
        m_position.add(p);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> seekBeforePlayback(audio::Duration p) override
    {
        m_position.add(p);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> setSpeed(double s) override
    {
        speeds.push_back(s);
        m_speed.add(s);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> playFromLoadedState(audio::Duration p, double s) override
    {
        m_position.add(p);
        m_speed.add(s);
        speeds.push_back(s);
        co_return setPlaying(true);
    }
    QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double s) override
    {
        m_speed.add(s);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> setFollowLive(bool) override { co_return std::nullopt; }
    QCoro::Task<VoidResult> setLivePlaybackConfig(audio::LivePlaybackConfig c) override
    {
        liveConfig = c;
        co_return std::nullopt;
    }
    audio::LivePlaybackState livePlaybackState() const override { return m_live.value(); }
    Stream<audio::LivePlaybackState> livePlaybackStateStream() const override
    {
        return m_live.stream();
    }
    const std::set<audio::PlaybackFormat>& supportedFormats() const override { return m_formats; }
    audio::PlayerState state() const override { return m_state.value(); }
    Stream<audio::PlayerState> stateStream() const override { return m_state.stream(); }
    audio::Duration position() const override { return m_position.value(); }
    Stream<audio::Duration> positionStream() const override { return m_position.stream(); }
    audio::Duration duration() const override { return m_duration.value(); }
    Stream<audio::Duration> durationStream() const override { return m_duration.stream(); }
    audio::Duration bufferedPosition() const override { return m_position.value(); }
    Stream<audio::Duration> bufferedPositionStream() const override { return m_position.stream(); }
    double speed() const override { return m_speed.value(); }
    Stream<double> speedStream() const override { return m_speed.stream(); }
    audio::AudioSourcePtr audioSource() const override { return m_source; }
    bool isExpectedPrePlayIdleState() const override { return true; }
    bool isSpuriousEarlyPlaybackComplete(audio::Duration) const override { return false; }

    // Playing at `position`.
    void playAt(audio::Duration position)
    {
        m_position.add(position);
        setPlaying(true);
    }
    // The end of the loaded message while it plays.
    void finish()
    {
        m_position.add(m_duration.value());
        m_state.add({.playing = true, .processingState = audio::ProcessingState::completed});
    }
    void setDuration(audio::Duration d) { m_duration.add(d); }
    void setLive(audio::LivePlaybackState s) { m_live.add(s); }

private:
    VoidResult setPlaying(bool playing)
    {
        m_state.add({.playing = playing, .processingState = audio::ProcessingState::ready});
        return std::nullopt;
    }

    std::set<audio::PlaybackFormat> m_formats{
        audio::PlaybackFormat::mp3, audio::PlaybackFormat::hls, audio::PlaybackFormat::opus};
    audio::AudioSourcePtr m_source;
    BehaviorSubject<audio::PlayerState> m_state{audio::PlayerState{}};
    BehaviorSubject<audio::Duration> m_position{audio::Duration::zero()};
    BehaviorSubject<audio::Duration> m_duration{audio::Duration::zero()};
    BehaviorSubject<double> m_speed{1.0};
    BehaviorSubject<audio::LivePlaybackState> m_live{audio::LivePlaybackState{}};
};

class QueueRunTest : public message_repository_testing::MessageSyncTest
{
protected:
    void SetUp() override
    {
        MessageSyncTest::SetUp();
        LogTree::plant(logs, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
        preferences.signIn(QStringLiteral("me"));
        facade = facadeOver(mainPlayer, clock);
        queues = std::make_shared<PlayQueueService>(
            PlayQueueService::Deps{.repository = std::make_shared<PlayQueueRepositoryImpl>(
                                       PlayQueueRepositoryImpl::Deps{.local = store}),
                                   .messages = repository,
                                   .local = store,
                                   .analytics = nullptr,
                                   .checkFeatureFlag = nullptr,
                                   .earCons = nullptr,
                                   .lastSequence = {},
                                   .loadUnseenStart = {}});
        makePlayer(nullptr, nullptr);
    }
    void TearDown() override
    {
        if (HasFailure()) {
            for (const LogLine& line : logs->lines()) {
                std::cerr << line.tag.toStdString() << ": " << line.message.toStdString() << '\n';
            }
        }
        if (player) {
            finish(player->cancel());
            // Heard saves write the store: they end before it closes.
            testkit::waitUntil([this] {
                clock.advance(std::chrono::milliseconds(50));
                return !player->hasPendingHeardSaves();
            });
        }
        player.reset();
        facade.reset();
        LogTree::uprootAll();
        MessageSyncTest::TearDown();
    }

    void makePlayer(std::shared_ptr<TTSService> tts,
                    std::shared_ptr<BackgroundPlaybackHandler> backgroundHandler)
    {
        player = PlayerManager::create(
            {.audio = facade,
             .messages = repository,
             .preferences = preferences.repository,
             .audioCache = nullptr,
             .listener = nullptr,
             .connection = nullptr,
             .analytics = analytics,
             .platform = nullptr,
             .serviceBase = service->baseUrl(),
             .playQueues = queues,
             .tts = std::move(tts),
             .backgroundHandler = std::move(backgroundHandler),
             .logger = std::make_shared<OndrelLoggerImpl>(QStringLiteral("PlayerManager")),
             .clock = clock});
        player->start();
    }

    // A message of conversation c1 at `sequence`, by `creator`, with 10 s of audio.
    static Message inConversation(int sequence, const QString& creator = QStringLiteral("other"))
    {
        Message m = message_store_testing::messageOf(
            QStringLiteral("m%1").arg(sequence, 2, 10, QChar(u'0')), QStringLiteral("c1"),
            sequence);
        m.creatorId = creator;
        m.durationMs = 10'000;
        m.audio = MessageAudio{.id = QStringLiteral("a-") + m.messageId,
                               .url = QStringLiteral("https://cdn.example.com/") + m.messageId +
                                      QStringLiteral(".mp3"),
                               .durationMs = 10'000};
        return m;
    }
    // The ids of the messages the main player was asked to load, in order.
    QStringList loaded() const
    {
        QStringList out;
        for (const QString& uri : mainPlayer->loadedUris) {
            out << QUrl(uri).fileName().section(u'.', 0, 0);
        }
        return out;
    }
    // Lets the loop, the store's worker and the virtual clock's due timers run.
    void settleAll()
    {
        for (int i = 0; i < 30; ++i) {
            testkit::drainEvents();
            clock.advance(std::chrono::milliseconds(0));
            testkit::settle(clock);
        }
    }
    // Waits (real I/O included) until `done`.
    bool until(const std::function<bool()>& done)
    {
        return testkit::waitUntil([&] {
            clock.advance(std::chrono::milliseconds(0));
            return done();
        });
    }
    template <typename T> T finish(QCoro::Task<T> task) { return settled(std::move(task)); }
    void finish(QCoro::Task<void> task)
    {
        settled([](QCoro::Task<void> t) -> QCoro::Task<bool> {
            co_await std::move(t);
            co_return true;
        }(std::move(task)));
    }
    QString selectedId() const
    {
        const std::optional<Message> selected = player->selectedMessage();
        return selected ? selected->messageId : QString();
    }
    bool logged(const QString& text) const
    {
        const QList<LogLine> lines = logs->lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const LogLine& line) { return line.message.contains(text); });
    }

    std::shared_ptr<DrivenMainPlayer> mainPlayer = std::make_shared<DrivenMainPlayer>();
    std::shared_ptr<audio::CoreAudioService> facade;
    std::shared_ptr<PlayQueueService> queues;
    std::shared_ptr<PlayerManager> player;
    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
};

} // namespace ondrel::player_testing
