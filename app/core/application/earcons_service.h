#pragma once

#include "data/player/play_queue_service/ear_con_service.h"
#include "domain/core/result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

class OndrelLogger;

// The interface sounds, played through the audio package's simple player (separate from the
// message player). Each play finishes when its sound has played or failed; a failure is logged
// and never reaches the caller.
class EarConServiceImpl final : public EarConService
{
public:
    struct Deps
    {
        // `CoreAudioService::simplePlayAsset` (the asset's path below the assets folder) and
        // `stopSimplePlayer`.
        std::function<QCoro::Task<void>(QString)> playAsset;
        std::function<QCoro::Task<VoidResult>()> stop;
        // Null: "EarConService" from the logger factory.
        std::shared_ptr<OndrelLogger> logger;
    };

    explicit EarConServiceImpl(Deps deps);

    QCoro::Task<void> playMessageTransition1() override;
    QCoro::Task<void> playDiscussionStart1() override;
    QCoro::Task<void> playDiscussionEnd() override;
    QCoro::Task<void> playMessageSent() override;
    QCoro::Task<void> playRecordingPause() override;
    QCoro::Task<void> playNoAudioFromMic();
    QCoro::Task<void> playCameraShutter();
    QCoro::Task<void> playCameraRecording();
    // Stops the simple player; every failure is swallowed.
    QCoro::Task<void> stop() override;

    // The eight assets, as paths below the assets folder.
    static const QStringList& assets();
    // Copies the packaged assets into `folder` (the simple player's assets folder), keeping their
    // paths; answers the failure of the first one that cannot be written.
    static VoidResult extractAssets(const QString& folder);

private:
    QCoro::Task<void> play(QString asset);

    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
