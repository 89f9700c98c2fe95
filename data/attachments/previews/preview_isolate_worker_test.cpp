#include "data/attachments/previews/gif_encoder.h"
#include "data/attachments/previews/preview_isolate_worker.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/testkit/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using namespace std::chrono_literals;

QString workerProgram()
{
    return qEnvironmentVariable("ONDREL_PREVIEW_WORKER");
}

// Runs the job to its end on the real event loop (the helper is a real process).
PreviewJobOutcome await(QCoro::Task<PreviewJobOutcome> task)
{
    return testkit::runTask(std::move(task));
}

class PreviewIsolateWorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(workerProgram().isEmpty()) << "ONDREL_PREVIEW_WORKER names the helper";
    }

    std::unique_ptr<PreviewIsolateWorker> makeWorker(QStringList arguments = {})
    {
        arguments.append(QLatin1String(kPreviewTestJobsArgument));
        return std::make_unique<PreviewIsolateWorker>(
            PreviewIsolateWorker::Deps{
                .program = workerProgram(),
                .arguments = arguments,
                .perCallArguments = {QLatin1String(kPreviewTestJobsArgument)}},
            clock);
    }

    QString photo(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        const QString path = folder.file(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    VirtualClock clock;
    testkit::TempFolder folder;
};

TEST_F(PreviewIsolateWorkerTest, JobsRunInOrderOnOneHelper)
{
    auto worker = makeWorker();
    auto large = worker->run(PreviewJobKind::imageFile, photo("large.jpg", 4000, 3000).toUtf8());
    auto tall = worker->run(PreviewJobKind::imageFile, photo("tall.png", 3000, 4000).toUtf8());
    auto noPicture = worker->run(PreviewJobKind::ogImage, QByteArray("<html>no picture</html>"));
    auto small = worker->run(PreviewJobKind::imageFile, photo("small.png", 600, 400).toUtf8());

    PreviewJobOutcome first = await(std::move(large));
    ASSERT_TRUE(first && *first) << (first ? "" : first.error().message.toStdString());
    EXPECT_EQ(QSize((*first)->width, (*first)->height), QSize(720, 540));
    EXPECT_EQ(QImage::fromData((*first)->bytes, "JPEG").size(), QSize(720, 540));
    const qint64 helper = worker->workerProcessId();
    EXPECT_NE(helper, 0);

    PreviewJobOutcome second = await(std::move(tall));
    ASSERT_TRUE(second && *second);
    EXPECT_EQ(QSize((*second)->width, (*second)->height), QSize(540, 720));
    // Bytes that are no picture give no result, and the helper stays up.
    PreviewJobOutcome third = await(std::move(noPicture));
    ASSERT_TRUE(third);
    EXPECT_FALSE(*third);
    PreviewJobOutcome fourth = await(std::move(small));
    ASSERT_TRUE(fourth && *fourth);
    EXPECT_EQ(QSize((*fourth)->width, (*fourth)->height), QSize(600, 400));
    EXPECT_FALSE((*fourth)->isGif);
    EXPECT_EQ(worker->workerProcessId(), helper);
    EXPECT_EQ(worker->startCount(), 1);
}

TEST_F(PreviewIsolateWorkerTest, AnAnimatedPictureComesBackAsAnAnimatedGif)
{
    QList<GifFrame> frames;
    for (int i = 0; i < 12; ++i) {
        QImage frame(960, 640, QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(i * 30, 200, 200));
        frames.append({frame, 40 + i * 10});
    }
    std::optional<QByteArray> animation = encodeAnimatedGif(frames, -1);
    ASSERT_TRUE(animation);
    auto worker = makeWorker();
    PreviewJobOutcome outcome = await(worker->run(PreviewJobKind::ogImage, *animation));
    ASSERT_TRUE(outcome && *outcome);
    EXPECT_TRUE((*outcome)->isGif);
    EXPECT_EQ(QSize((*outcome)->width, (*outcome)->height), QSize(720, 480));

    QBuffer buffer;
    buffer.setData((*outcome)->bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "gif");
    EXPECT_EQ(reader.imageCount(), 12);
    EXPECT_EQ(reader.loopCount(), -1);
    QList<int> delays;
    while (reader.canRead() && !reader.read().isNull()) {
        delays.append(reader.nextImageDelay());
    }
    ASSERT_EQ(delays.size(), 12);
    EXPECT_EQ(delays.front(), 40);
    EXPECT_EQ(delays.back(), 150);
}

TEST_F(PreviewIsolateWorkerTest, AFailingJobFailsAloneAndTheHelperGoesOn)
{
    auto worker = makeWorker();
    PreviewJobOutcome failed =
        await(worker->run(PreviewJobKind::imageFile, folder.file("missing.jpg").toUtf8()));
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().message.startsWith(
        QStringLiteral("Preview job 0 failed: Cannot read %1").arg(folder.file("missing.jpg"))))
        << failed.error().message.toStdString();
    EXPECT_EQ(failed.error().stackTrace, QString(""));
    const qint64 helper = worker->workerProcessId();
    PreviewJobOutcome next =
        await(worker->run(PreviewJobKind::imageFile, photo("a.png", 100, 50).toUtf8()));
    ASSERT_TRUE(next && *next);
    EXPECT_EQ(worker->workerProcessId(), helper);
}

TEST_F(PreviewIsolateWorkerTest, AHungJobTimesOutAndTheNextJobGetsAFreshHelper)
{
    auto worker = makeWorker();
    auto hung = worker->run(PreviewJobKind::testHang, {});
    auto next = worker->run(PreviewJobKind::imageFile, photo("b.png", 1000, 1000).toUtf8());
    // The hung job is on the helper once the helper has said hello.
    ASSERT_TRUE(testkit::waitUntil([&] { return worker->workerProcessId() != 0; }));
    const qint64 first = worker->workerProcessId();

    clock.advance(29s);
    testkit::drainEvents();
    EXPECT_EQ(worker->workerProcessId(), first);
    clock.advance(1s);

    PreviewJobOutcome timedOut = await(std::move(hung));
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(timedOut.error().message, QStringLiteral("Preview job 0 timed out after 30s"));
    PreviewJobOutcome result = await(std::move(next));
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(QSize((*result)->width, (*result)->height), QSize(720, 720));
    EXPECT_EQ(worker->startCount(), 2);
    EXPECT_NE(worker->workerProcessId(), first);
}

TEST_F(PreviewIsolateWorkerTest, ACrashMidJobFailsThatJobAndReDispatchesTheQueue)
{
    auto worker = makeWorker();
    auto crash = worker->run(PreviewJobKind::testCrash, {});
    auto second = worker->run(PreviewJobKind::imageFile, photo("c.png", 300, 200).toUtf8());
    auto third = worker->run(PreviewJobKind::imageFile, photo("d.png", 200, 300).toUtf8());

    PreviewJobOutcome crashed = await(std::move(crash));
    ASSERT_FALSE(crashed);
    EXPECT_EQ(crashed.error().message,
              QStringLiteral("Preview worker isolate exited while running job 0"));
    PreviewJobOutcome a = await(std::move(second));
    PreviewJobOutcome b = await(std::move(third));
    ASSERT_TRUE(a && *a && b && *b);
    EXPECT_EQ((*a)->width, 300);
    EXPECT_EQ((*b)->width, 200);
    EXPECT_EQ(worker->startCount(), 2);
}

TEST_F(PreviewIsolateWorkerTest, AfterAFailedStartJobsRunOnPerCallHelpersUntilTheBackOffEnds)
{
    auto worker = makeWorker({QLatin1String(kPreviewFailStartArgument)});
    auto first = worker->run(PreviewJobKind::imageFile, photo("e.png", 800, 100).toUtf8());
    auto second = worker->run(PreviewJobKind::testCrash, {});
    auto third = worker->run(PreviewJobKind::imageFile, photo("f.png", 80, 100).toUtf8());

    PreviewJobOutcome a = await(std::move(first));
    ASSERT_TRUE(a && *a) << (a ? "" : a.error().message.toStdString());
    EXPECT_EQ((*a)->width, 720);
    // A per-call helper that dies fails its job only.
    PreviewJobOutcome b = await(std::move(second));
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error().message,
              QStringLiteral("Preview worker isolate exited while running job 1"));
    PreviewJobOutcome c = await(std::move(third));
    ASSERT_TRUE(c && *c);
    EXPECT_EQ(worker->startCount(), 1);
    EXPECT_EQ(worker->workerProcessId(), 0);

    // After the back-off the long-lived helper is tried again (and fails again here).
    clock.advance(30s);
    PreviewJobOutcome d =
        await(worker->run(PreviewJobKind::imageFile, photo("g.png", 10, 10).toUtf8()));
    ASSERT_TRUE(d && *d);
    EXPECT_EQ(worker->startCount(), 2);
}

TEST_F(PreviewIsolateWorkerTest, AnIdleHelperStopsAndARunCancelsTheShutdown)
{
    auto worker = makeWorker();
    ASSERT_TRUE(await(worker->run(PreviewJobKind::imageFile, photo("h.png", 10, 10).toUtf8())));
    const qint64 helper = worker->workerProcessId();
    ASSERT_NE(helper, 0);

    clock.advance(29s);
    ASSERT_TRUE(await(worker->run(PreviewJobKind::imageFile, photo("i.png", 10, 10).toUtf8())));
    clock.advance(29s);
    EXPECT_EQ(worker->workerProcessId(), helper);
    EXPECT_EQ(worker->startCount(), 1);

    clock.advance(1s);
    EXPECT_EQ(worker->workerProcessId(), 0);
    ASSERT_TRUE(await(worker->run(PreviewJobKind::imageFile, photo("j.png", 10, 10).toUtf8())));
    EXPECT_EQ(worker->startCount(), 2);
}

TEST_F(PreviewIsolateWorkerTest, AHelperThatCannotStartLeavesJobsToPerCallHelpers)
{
    PreviewIsolateWorker worker({.program = folder.file("no-such-helper"), .perCallArguments = {}},
                                clock);
    PreviewJobOutcome outcome = await(worker.run(PreviewJobKind::ogImage, QByteArray("x")));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().message,
              QStringLiteral("Preview worker isolate exited while running job 0"));
    EXPECT_EQ(worker.pendingJobs(), 0);
}

} // namespace
} // namespace ondrel
