#include "data/attachments/attachments_repository_impl.h"
#include "data/attachments/attachments_test_fixture.h"
#include "data/attachments/local_attachment_data_source_v2_impl.h"
#include "data/attachments/previews/attachment_preview_generator.h"
#include "data/attachments/previews/attachment_preview_storage.h"
#include "data/attachments/previews/ensure_attachment_preview.h"
#include "data/attachments/previews/preview_isolate_worker.h"
#include "platform/testkit/stand_in_service.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using testing::fileAttachment;

template <typename T> T run(QCoro::Task<T> task)
{
    return testkit::runTask(std::move(task));
}

// Counts generations; can hold one back until released.
class CountingGenerator final : public AttachmentPreviewGeneratorBase
{
public:
    explicit CountingGenerator(std::shared_ptr<AttachmentPreviewGeneratorBase> real)
        : m_real(std::move(real))
    {}

    QCoro::Task<std::optional<AttachmentPreviewResult>> generate(AttachmentData attachment) override
    {
        ++generations;
        if (gate) {
            Completer<void> wait = *gate;
            co_await wait.future();
        }
        auto real = m_real->generate(std::move(attachment));
        co_return co_await real;
    }
    std::optional<QString> sourceSignature(const AttachmentData& a) const override
    {
        return m_real->sourceSignature(a);
    }
    bool hasReadableSource(const AttachmentData& a) const override
    {
        return m_real->hasReadableSource(a);
    }
    QCoro::Task<std::optional<QByteArray>> readSourceBytes(AttachmentData a) override
    {
        return m_real->readSourceBytes(std::move(a));
    }

    int generations = 0;
    std::optional<Completer<void>> gate;

private:
    std::shared_ptr<AttachmentPreviewGeneratorBase> m_real;
};

class AttachmentPreviewsTest : public testing::AttachmentsDbTest
{
protected:
    static void SetUpTestSuite() { service = new testkit::StandInService(); }
    static void TearDownTestSuite()
    {
        delete service;
        service = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        ASSERT_FALSE(qEnvironmentVariable("ONDREL_PREVIEW_WORKER").isEmpty());
        internal = folder.file("ond_original_files");
        previews = folder.file("ond_attachment_previews");
        source = LocalAttachmentDataSourceV2Impl::create({.database = openDb(),
                                                          .analytics = nullptr,
                                                          .legacyDatabase = {},
                                                          .storesCleanup = nullptr});
        // The repository makes the attachments folder and publishes it, and with it the preview
        // folder beside it; removing a row removes its previews.
        auto previewStorage = storage;
        repository = AttachmentsRepositoryImpl::create(
            {.local = source,
             .remote = nullptr,
             .applicationSupportFolder = folder.path(),
             .deletePreviews = [previewStorage](QString id) { return previewStorage->delete_(id); },
             .clearPreviews = [previewStorage] { return previewStorage->clear(); },
             .newKey = {}},
            clock);
        run(repository->ready());
        ASSERT_EQ(LocalAttachmentsMapper::internalFolderPath(), internal);
    }

    void TearDown() override
    {
        ensure.reset();
        counting.reset();
        generator.reset();
        worker.reset();
        repository.reset();
        source.reset();
        AttachmentsDbTest::TearDown();
    }

    void build(qint64 maxImageBytes = 20LL * 1024 * 1024)
    {
        worker = std::make_shared<PreviewIsolateWorker>(
            PreviewIsolateWorker::Deps{.program = qEnvironmentVariable("ONDREL_PREVIEW_WORKER")},
            clock);
        generator = std::make_shared<AttachmentPreviewGenerator>(
            AttachmentPreviewGenerator::Deps{.worker = worker, .maxImageBytes = maxImageBytes},
            clock);
        counting = std::make_shared<CountingGenerator>(generator);
        ensure = std::make_unique<EnsureAttachmentPreview>(
            EnsureAttachmentPreview::Deps{
                .attachments = repository, .generator = counting, .storage = storage},
            clock);
    }

    QString picture(const QString& name, int width, int height, const char* format = "PNG")
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(20, 140, 90));
        const QString path = QDir(internal).filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    AttachmentData imageFile(const QString& id, const QString& path)
    {
        AttachmentData a = fileAttachment(id);
        a.fileInfo->filePath = path;
        a.fileInfo->mimeType = QStringLiteral("image/png");
        return a;
    }

    AttachmentData ogLink(const QString& id, const QString& image)
    {
        return AttachmentData{
            .attachmentId = id,
            .type = AttachmentType::link,
            .link = QStringLiteral("https://example.com/article"),
            .createdAt = 1000,
            .linkInfo = AttachmentLinkInfo{.title = QStringLiteral("Article"),
                                           .image = image,
                                           .link = QStringLiteral("https://example.com/article")}};
    }

    QString imageUrl(const QString& pathAndQuery) const
    {
        return service->url(pathAndQuery).toString();
    }

    void store(const AttachmentData& attachment)
    {
        ASSERT_FALSE(run(repository->upsert(attachment)));
    }

    std::optional<AttachmentPreviewInfo> previewOf(const QString& id)
    {
        auto read = run(repository->read(id));
        EXPECT_TRUE(read && *read);
        return read && *read ? (*read)->previewInfo : std::nullopt;
    }

    QStringList previewFiles() const { return QDir(previews).entryList(QDir::Files, QDir::Name); }

    VoidResult ensureOf(const AttachmentData& attachment) { return run(ensure->call(attachment)); }

    static testkit::StandInService* service;
    QString internal;
    QString previews;
    std::shared_ptr<LocalAttachmentDataSourceV2Impl> source;
    std::shared_ptr<AttachmentsRepositoryImpl> repository;
    std::shared_ptr<AttachmentPreviewStorage> storage =
        std::make_shared<AttachmentPreviewStorage>();
    std::shared_ptr<PreviewIsolateWorker> worker;
    std::shared_ptr<AttachmentPreviewGenerator> generator;
    std::shared_ptr<CountingGenerator> counting;
    std::unique_ptr<EnsureAttachmentPreview> ensure;
};

testkit::StandInService* AttachmentPreviewsTest::service = nullptr;

// --- Storage -----------------------------------------------------------------------------------

TEST_F(AttachmentPreviewsTest, FileNamesAreOneSafeComponent)
{
    const std::pair<QString, QString> cases[] = {
        {"a1", "a1_feed_v2.jpg"},
        // A slash and a space become underscores.
        {"dir/photo 1", "dir_photo_1_feed_v2.jpg"},
        {"../../x", "_._.._x_feed_v2.jpg"},
    };
    for (const auto& [id, name] : cases) {
        const QString actual = AttachmentPreviewStorage::fileName(id, "jpg");
        EXPECT_EQ(actual, name) << id.toStdString();
        EXPECT_FALSE(actual.contains('/'));
    }
}

TEST_F(AttachmentPreviewsTest, SavingReplacesTheAttachmentsOlderPreviewsOnly)
{
    ASSERT_TRUE(QDir().mkpath(previews));
    for (const char* name : {"x_feed_v1.jpg", "x_feed_v2.gif", "x_feed_v2.jpg", "xy_feed_v2.jpg",
                             "x_feed_v2.jpg.part", "y_feed_v1.jpg"}) {
        QFile file(QDir(previews).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    auto saved = run(storage->save(fileAttachment("x"), {.bytes = "new-jpeg",
                                                         .mimeType = "image/jpeg",
                                                         .extension = "jpg",
                                                         .width = 720,
                                                         .height = 540,
                                                         .source = AttachmentPreviewSource::image,
                                                         .sourceSignature = "8:100"}));
    ASSERT_TRUE(saved) << saved.error().message.toStdString();
    EXPECT_EQ(previewFiles(), QStringList({"x_feed_v2.jpg", "x_feed_v2.jpg.part", "xy_feed_v2.jpg",
                                           "y_feed_v1.jpg"}));
    EXPECT_EQ(saved->previewPath, QDir(previews).filePath("x_feed_v2.jpg"));
    EXPECT_EQ(saved->status, AttachmentPreviewStatus::ready);
    EXPECT_EQ(saved->byteSize, 8);
    EXPECT_EQ(saved->mimeType, QString("image/jpeg"));
    EXPECT_EQ(saved->sourceSignature, QString("8:100"));
    EXPECT_EQ(saved->version, 2);
    QFile written(*saved->previewPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("new-jpeg"));

    AttachmentData withPreview = fileAttachment("x");
    withPreview.previewInfo = *saved;
    EXPECT_EQ(run(storage->read(withPreview)), QByteArray("new-jpeg"));
    EXPECT_EQ(run(storage->totalSize()), 8 + 3 * 3);

    run(storage->delete_("x"));
    EXPECT_EQ(previewFiles(),
              QStringList({"x_feed_v2.jpg.part", "xy_feed_v2.jpg", "y_feed_v1.jpg"}));
    run(storage->clear());
    EXPECT_FALSE(QFileInfo::exists(previews));
    EXPECT_EQ(run(storage->totalSize()), 0);
}

TEST_F(AttachmentPreviewsTest, APreviewExistsOnlyAsACurrentFileThatIsThere)
{
    ASSERT_TRUE(QDir().mkpath(previews));
    const QString present = QDir(previews).filePath("p_feed_v2.jpg");
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();
    const AttachmentPreviewInfo ready{.previewPath = present,
                                      .status = AttachmentPreviewStatus::ready};
    struct Case
    {
        const char* what;
        AttachmentPreviewInfo info;
        bool exists;
    };
    AttachmentPreviewInfo older = ready;
    older.version = 1;
    AttachmentPreviewInfo browser = ready;
    browser.previewPath = "idb://preview:p";
    AttachmentPreviewInfo missing = ready;
    missing.previewPath = QDir(previews).filePath("gone_feed_v2.jpg");
    AttachmentPreviewInfo empty = ready;
    empty.previewPath = "";
    const Case cases[] = {{"ready", ready, true},
                          {"older version", older, false},
                          {"browser storage", browser, false},
                          {"missing file", missing, false},
                          {"empty path", empty, false}};
    for (const Case& c : cases) {
        AttachmentData attachment = fileAttachment("p");
        attachment.previewInfo = c.info;
        EXPECT_EQ(run(storage->exists(attachment)), c.exists) << c.what;
        EXPECT_EQ(run(storage->read(attachment)).has_value(), c.exists) << c.what;
    }
}

TEST_F(AttachmentPreviewsTest, WithoutAFolderSavingFailsAndTheRestDoesNothing)
{
    AttachmentPreviewStorage unset([] { return std::optional<QString>(); });
    auto saved = run(unset.save(fileAttachment("x"), {.bytes = "b", .extension = "jpg"}));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message,
              QStringLiteral("Cannot save preview: app internal folder is not initialized"));
    run(unset.delete_("x"));
    run(unset.clear());
    EXPECT_EQ(run(unset.totalSize()), 0);
}

// --- Generator ---------------------------------------------------------------------------------

TEST_F(AttachmentPreviewsTest, PdfScaleIsHeldBetweenATenthAndTwice)
{
    const std::pair<double, double> cases[] = {{1100, 1.0},  {2200, 0.5}, {100, 2.0},
                                               {50000, 0.1}, {0, 1.0},    {-5, 1.0}};
    for (const auto& [edge, scale] : cases) {
        EXPECT_DOUBLE_EQ(AttachmentPreviewGenerator::pdfScale(edge), scale) << edge;
    }
}

TEST_F(AttachmentPreviewsTest, APdfMadeHereRendersItsFirstPage)
{
    build();
    const QString path = QDir(internal).filePath("doc.pdf");
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        // Page 1: a black block in the top-left quarter; page 2: all black.
        painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 2), Qt::black);
        writer.newPage();
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::black);
    }
    AttachmentData pdf = fileAttachment("doc.pdf");
    pdf.fileInfo->filePath = path;
    pdf.fileInfo->mimeType = "application/pdf";
    ASSERT_EQ(pdf.viewType(), AttachmentViewType::pdf);

    std::optional<AttachmentPreviewResult> result = run(generator->generate(pdf));
    ASSERT_TRUE(result);
    // The writer's A4 page is 595 x 842 points: 1100 over the long edge.
    EXPECT_EQ(result->height, 1100);
    EXPECT_EQ(result->width, 777);
    EXPECT_EQ(result->mimeType, QString("image/jpeg"));
    EXPECT_EQ(result->extension, QString("jpg"));
    EXPECT_EQ(result->source, AttachmentPreviewSource::pdf);
    EXPECT_EQ(result->sourceSignature, generator->sourceSignature(pdf));
    const QImage page = QImage::fromData(result->bytes, "JPEG");
    ASSERT_EQ(page.size(), QSize(777, 1100));
    EXPECT_LT(qGray(page.pixel(100, 100)), 40);
    EXPECT_GT(qGray(page.pixel(600, 900)), 215);
}

TEST_F(AttachmentPreviewsTest, AnImageFileIsScaledInTheWorker)
{
    build();
    AttachmentData photo = imageFile("photo.png", picture("photo.png", 4000, 3000));
    const QFileInfo info(*photo.fileInfo->filePath);
    EXPECT_EQ(
        generator->sourceSignature(photo),
        QStringLiteral("%1:%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    std::optional<AttachmentPreviewResult> result = run(generator->generate(photo));
    ASSERT_TRUE(result);
    EXPECT_EQ(QSize(int(result->width), int(result->height)), QSize(720, 540));
    EXPECT_EQ(result->mimeType, QString("image/jpeg"));
    EXPECT_EQ(result->source, AttachmentPreviewSource::image);
    EXPECT_EQ(run(generator->readSourceBytes(photo))->size(), info.size());
}

TEST_F(AttachmentPreviewsTest, AnOpenGraphPictureIsFetchedAndScaled)
{
    build();
    const QString url = imageUrl("/images/picture.png?w=1600&h=1200");
    const AttachmentData link = ogLink("l1", url);
    ASSERT_EQ(link.viewType(), AttachmentViewType::url);
    EXPECT_EQ(generator->sourceSignature(link), "oglink:" + url);
    EXPECT_TRUE(generator->hasReadableSource(link));
    EXPECT_FALSE(run(generator->readSourceBytes(link)));

    std::optional<AttachmentPreviewResult> result = run(generator->generate(link));
    ASSERT_TRUE(result);
    EXPECT_EQ(QSize(int(result->width), int(result->height)), QSize(720, 540));
    EXPECT_EQ(result->mimeType, QString("image/jpeg"));
    EXPECT_EQ(result->sourceSignature, "oglink:" + url);
}

TEST_F(AttachmentPreviewsTest, PicturesThatCannotBeFetchedGiveNoPreview)
{
    build(/*maxImageBytes=*/1000);
    const QString cases[] = {
        imageUrl("/images/missing.png"),
        // Over the byte limit of this generator.
        imageUrl("/images/picture.png?w=200&h=200"),
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("ftp://127.0.0.1/picture.png"),
    };
    for (const QString& url : cases) {
        EXPECT_FALSE(run(generator->generate(ogLink("l2", url)))) << url.toStdString();
    }
}

// --- EnsureAttachmentPreview -------------------------------------------------------------------

TEST_F(AttachmentPreviewsTest, AnImageGetsAPreviewOnceUntilItsFileChanges)
{
    build();
    const QString path = picture("dir_photo.png", 1000, 1000);
    const AttachmentData photo = imageFile("dir/photo 1", path);
    store(photo);

    ASSERT_FALSE(ensureOf(photo));
    std::optional<AttachmentPreviewInfo> info = previewOf(photo.attachmentId);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, AttachmentPreviewStatus::ready);
    EXPECT_EQ(info->previewPath, QDir(previews).filePath("dir_photo_1_feed_v2.jpg"));
    EXPECT_EQ(info->width, 720);
    EXPECT_EQ(info->source, AttachmentPreviewSource::image);
    EXPECT_EQ(info->sourceSignature, generator->sourceSignature(photo));
    EXPECT_EQ(previewFiles(), QStringList({"dir_photo_1_feed_v2.jpg"}));
    EXPECT_EQ(counting->generations, 1);

    // Unchanged: nothing is made again.
    ASSERT_FALSE(ensureOf(photo));
    EXPECT_EQ(counting->generations, 1);

    // Another size (and time): made again.
    picture("dir_photo.png", 300, 200);
    ASSERT_FALSE(ensureOf(photo));
    EXPECT_EQ(counting->generations, 2);
    EXPECT_EQ(previewOf(photo.attachmentId)->width, 300);

    // The same size, another modification time: made again.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }
    ASSERT_FALSE(ensureOf(photo));
    EXPECT_EQ(counting->generations, 3);

    // The preview file went missing: made again.
    QFile::remove(QDir(previews).filePath("dir_photo_1_feed_v2.jpg"));
    ASSERT_FALSE(ensureOf(photo));
    EXPECT_EQ(counting->generations, 4);
}

TEST_F(AttachmentPreviewsTest, AFailureIsRememberedUntilTheSourceChanges)
{
    build();
    const QString path = QDir(internal).filePath("broken.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    const AttachmentData photo = imageFile("broken.png", path);
    store(photo);
    ASSERT_FALSE(ensureOf(photo));
    std::optional<AttachmentPreviewInfo> failed = previewOf(photo.attachmentId);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, AttachmentPreviewStatus::failed);
    EXPECT_EQ(failed->sourceSignature, generator->sourceSignature(photo));
    EXPECT_FALSE(failed->byteSize);

    ASSERT_FALSE(ensureOf(photo));
    EXPECT_EQ(counting->generations, 1);

    picture("broken.png", 64, 48);
    ASSERT_FALSE(ensureOf(photo));
    EXPECT_EQ(counting->generations, 2);
    EXPECT_EQ(previewOf(photo.attachmentId)->status, AttachmentPreviewStatus::ready);
}

TEST_F(AttachmentPreviewsTest, TwoRequestsRunOneGeneration)
{
    build();
    const AttachmentData photo = imageFile("twice.png", picture("twice.png", 800, 600));
    store(photo);
    auto first = ensure->call(photo);
    auto second = ensure->call(photo);
    EXPECT_EQ(ensure->runsInFlight(), 1);
    EXPECT_FALSE(run(std::move(first)));
    EXPECT_FALSE(run(std::move(second)));
    EXPECT_EQ(counting->generations, 1);
    EXPECT_EQ(ensure->runsInFlight(), 0);
    EXPECT_EQ(previewOf("twice.png")->status, AttachmentPreviewStatus::ready);
}

TEST_F(AttachmentPreviewsTest, ASourceNotInPlaceYetLeavesNoMark)
{
    build();
    const QString path = QDir(internal).filePath("later.png");
    const AttachmentData photo = imageFile("later.png", path);
    store(photo);
    ASSERT_FALSE(ensureOf(photo));
    EXPECT_FALSE(previewOf("later.png"));
    EXPECT_EQ(counting->generations, 0);

    picture("later.png", 100, 100);
    ASSERT_FALSE(ensureOf(photo));
    EXPECT_EQ(previewOf("later.png")->status, AttachmentPreviewStatus::ready);
}

TEST_F(AttachmentPreviewsTest, AttachmentsWithoutAPreviewKindAreLeftAlone)
{
    build();
    AttachmentData gif = imageFile("anim.gif", picture("anim.gif", 10, 10, "PNG"));
    gif.fileInfo->mimeType = "image/gif";
    AttachmentData video = imageFile("clip.mp4", picture("clip.mp4", 10, 10, "PNG"));
    video.fileInfo->mimeType = "video/mp4";
    AttachmentData bareLink = ogLink("bare", "");
    bareLink.linkInfo->image = std::nullopt;
    for (const AttachmentData& attachment : {gif, video, bareLink}) {
        store(attachment);
        EXPECT_FALSE(EnsureAttachmentPreview::isPreviewable(attachment));
        ASSERT_FALSE(ensureOf(attachment));
        EXPECT_FALSE(previewOf(attachment.attachmentId)) << attachment.attachmentId.toStdString();
    }
    EXPECT_EQ(counting->generations, 0);
}

TEST_F(AttachmentPreviewsTest, AnAttachmentDeletedMidRunLeavesNoFile)
{
    build();
    const AttachmentData photo = imageFile("gone.png", picture("gone.png", 100, 100));
    store(photo);
    counting->gate.emplace();
    auto call = ensure->call(photo);
    ASSERT_TRUE(testkit::waitUntil([&] { return counting->generations == 1; }));
    ASSERT_FALSE(run(repository->remove("gone.png")));
    counting->gate->complete();
    EXPECT_FALSE(run(std::move(call)));
    EXPECT_TRUE(previewFiles().isEmpty());
}

TEST_F(AttachmentPreviewsTest, LinkPicturesGiveAPreviewOrAFailedInfo)
{
    build();
    const AttachmentData ok = ogLink("ok", imageUrl("/images/picture.png?w=300&h=200"));
    const AttachmentData missing = ogLink("missing", imageUrl("/images/missing.png"));
    const AttachmentData slow = ogLink("slow", imageUrl("/images/slow.png"));
    for (const auto& a : {ok, missing, slow}) {
        store(a);
    }
    ASSERT_FALSE(ensureOf(ok));
    std::optional<AttachmentPreviewInfo> ready = previewOf("ok");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->status, AttachmentPreviewStatus::ready);
    EXPECT_EQ(ready->sourceSignature, "oglink:" + *ok.linkInfo->image);

    ASSERT_FALSE(ensureOf(missing));
    EXPECT_EQ(previewOf("missing")->status, AttachmentPreviewStatus::failed);
    EXPECT_EQ(previewOf("missing")->sourceSignature, "oglink:" + *missing.linkInfo->image);

    auto waiting = ensure->call(slow);
    ASSERT_TRUE(testkit::waitUntil([&] { return generator->activeFetches() == 1; }));
    clock.advance(9s);
    testkit::drainEvents();
    EXPECT_EQ(generator->activeFetches(), 1);
    clock.advance(1s);
    ASSERT_FALSE(run(std::move(waiting)));
    EXPECT_EQ(previewOf("slow")->status, AttachmentPreviewStatus::failed);
}

} // namespace
} // namespace ondrel
