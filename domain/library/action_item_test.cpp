#include "domain/library/action_item.h"
#include "domain/library/action_item_use_cases.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

ActionItem item(const char* id, std::optional<QString> assignee = std::nullopt)
{
    return ActionItem{.actionItemGuid = QString::fromUtf8(id),
                      .title = QStringLiteral("Send the deck"),
                      .createdTs = 1'700'000'000'000,
                      .status = ActionItemStatus::todo,
                      .assigneeGuid = std::move(assignee)};
}

TEST(ActionItem, StatusTextIsLenient)
{
    EXPECT_EQ(actionItemStatusFromString(QStringLiteral("DONE")), ActionItemStatus::done);
    EXPECT_EQ(actionItemStatusFromString(QStringLiteral("Todo")), ActionItemStatus::todo);
    EXPECT_EQ(actionItemStatusFromString(QStringLiteral("in_progress")),
              ActionItemStatus::suggested);
    EXPECT_EQ(actionItemStatusFromString(QString()), ActionItemStatus::suggested);
}

TEST(ActionItem, RelevantChangesAreWhatTheUserSees)
{
    const ActionItem stored = item("a1", QStringLiteral("u1"));
    struct Case
    {
        const char* name;
        std::function<void(ActionItem&)> edit;
        bool relevant;
    };
    const std::vector<Case> cases{
        {"lastUpdated", [](ActionItem& a) { a.lastUpdatedTs = 5; }, false},
        {"workspace", [](ActionItem& a) { a.workspaceGuid = "w9"; }, false},
        {"deleted", [](ActionItem& a) { a.deletedAt = DateTime(); }, false},
        {"dueDate", [](ActionItem& a) { a.dueDate = DateTime::utc(2024, 1, 1); }, true},
        {"notes", [](ActionItem& a) { a.notes = QString(); }, true},
        {"assignee", [](ActionItem& a) { a.assigneeGuid.reset(); }, true},
        {"status", [](ActionItem& a) { a.status = ActionItemStatus::done; }, true},
        {"title", [](ActionItem& a) { a.title += u'!'; }, true},
    };
    for (const Case& c : cases) {
        ActionItem edited = stored;
        c.edit(edited);
        EXPECT_EQ(edited.hasRelevantChanges(stored), c.relevant) << c.name;
    }
}

TEST(ActionItem, CopyClearsOnlyThroughAnEmptyWrapper)
{
    const ActionItem a = item("a1", QStringLiteral("u1"));
    EXPECT_EQ(a.copyWith({}), a);
    EXPECT_EQ(a.copyWith({.assigneeGuid = Wrapped<QString>{}}).assigneeGuid, std::nullopt);
    EXPECT_EQ(a.copyWith({.status = ActionItemStatus::done}).title, a.title);
    EXPECT_EQ(a.toString(),
              QStringLiteral("ActionItem(actionItemGuid: a1, title: Send the deck, status: todo)"));
    EXPECT_EQ(a.createdAt(), DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, false));

    const QList<ActionItem> items{item("a1", QStringLiteral("u1")), item("a2"),
                                  item("a3", QStringLiteral("u2"))};
    EXPECT_EQ(whereAssignee(items, QStringLiteral("u1")).size(), 1);
    EXPECT_EQ(whereAssignee(items, std::nullopt).first().actionItemGuid, QStringLiteral("a2"));
}

// Answers from a script and records what it was asked.
class FakeActionItems final : public ActionItemRepository
{
public:
    std::optional<Result<QList<ActionItem>>> listAnswer;
    bool throwOnCall = false;
    int calls = 0;
    QStringList lastArgs;
    Subject<QList<ActionItem>> all;
    Subject<QList<ActionItem>> ofConversation;

    QCoro::Task<void> clear() override { co_return; }

    QCoro::Task<Result<QList<ActionItem>>> fetchActionItems(std::optional<QString> conversationId,
                                                            std::optional<ActionItemStatus>,
                                                            std::optional<QString>) override
    {
        ++calls;
        lastArgs = {conversationId.value_or("null")};
        if (throwOnCall) {
            throw std::runtime_error("database is locked");
        }
        co_return *listAnswer;
    }
    QCoro::Task<Result<QList<ActionItem>>>
    fetchActionItemsByIds(QString containerId, QString containerType, QStringList ids) override
    {
        ++calls;
        lastArgs = QStringList{containerId, containerType} + ids;
        co_return *listAnswer;
    }
    QCoro::Task<Result<ActionItemIdsResponse>>
    fetchActionItemIds(std::optional<QString> assignee, QString containerId, QString containerType,
                       QString direction, int limit, std::optional<QString> startingAfter,
                       std::optional<ActionItemStatus> status) override
    {
        ++calls;
        lastArgs = {assignee.value_or("null"),
                    containerId,
                    containerType,
                    direction,
                    QString::number(limit),
                    startingAfter.value_or("null"),
                    status ? enumToText(kActionItemStatusNames, *status) : "null"};
        co_return ActionItemIdsResponse{.hasMore = true, .results = {{"a1"}}};
    }
    QCoro::Task<Result<ActionItem>> fetchActionItemById(QString id) override
    {
        ++calls;
        co_return item(id.toUtf8().constData());
    }
    QCoro::Task<Result<QList<ActionItem>>>
    fetchMyActionItems(std::optional<QString>, std::optional<bool>, std::optional<int>,
                       std::optional<ActionItemStatus>) override
    {
        ++calls;
        co_return *listAnswer;
    }
    QCoro::Task<VoidResult> createActionItemsSuggestions(QStringList ids) override
    {
        ++calls;
        lastArgs = ids;
        co_return std::nullopt;
    }
    QCoro::Task<QHash<QString, ActionItemCounts>> getAllActionItemsCounts() override
    {
        ++calls;
        if (throwOnCall) {
            throw std::runtime_error("no such table");
        }
        co_return QHash<QString, ActionItemCounts>{{"c1", {2, 1}}};
    }
    Stream<QList<ActionItem>> actionItemsStream() override { return all.stream(); }
    Stream<QList<ActionItem>> streamBySourceConversation(QString conversationId) override
    {
        lastArgs = {conversationId};
        return ofConversation.stream();
    }
};

class ActionItemUseCasesTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeActionItems> repository = std::make_shared<FakeActionItems>();
};

TEST_F(ActionItemUseCasesTest, FetchPassesResultsAndErrorsThroughAndCatchesThrows)
{
    FetchActionItems fetch(repository);
    repository->listAnswer = QList<ActionItem>{item("a1")};
    Result<QList<ActionItem>> ok = testkit::runTask(fetch.call(QStringLiteral("c1")));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->size(), 1);
    EXPECT_EQ(repository->lastArgs, QStringList{"c1"});

    const OndrelError refused{
        .message = "Forbidden", .type = OndrelErrorType::forbidden, .code = 403};
    repository->listAnswer = failure(refused);
    Result<QList<ActionItem>> error = testkit::runTask(fetch.call());
    ASSERT_FALSE(error.has_value());
    EXPECT_EQ(error.error(), refused) << "the repository's own error, unchanged";

    repository->throwOnCall = true;
    Result<QList<ActionItem>> thrown = testkit::runTask(fetch.call());
    ASSERT_FALSE(thrown.has_value());
    EXPECT_EQ(thrown.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(thrown.error().code, -1);
    EXPECT_EQ(thrown.error().message, QString::fromUtf8(OndrelError::kUnknownMessage));
}

TEST_F(ActionItemUseCasesTest, IdPagesAndIdListsAskForConversationContainers)
{
    FetchActionItemIds ids(repository);
    Result<ActionItemIdsResponse> page =
        testkit::runTask(ids.call({.containerType = "folder",
                                   .containerId = "c1",
                                   .startingAfter = "cur",
                                   .assignee = "u1",
                                   .status = ActionItemStatus::done}));
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->hasMore);
    EXPECT_EQ(repository->lastArgs,
              (QStringList{"null", "c1", "channel", "newer", "40", "cur", "null"}));

    repository->listAnswer = QList<ActionItem>{};
    FetchActionItemsByIds byIds(repository);
    testkit::runTask(byIds.call("folder", "c1", {"a1", "a2"}));
    EXPECT_EQ(repository->lastArgs, (QStringList{"c1", "channel", "a1", "a2"}));
}

TEST_F(ActionItemUseCasesTest, SuggestionsNeedMessages)
{
    CreateActionItemsSuggestions create(repository);
    VoidResult refused = testkit::runTask(create.call({}));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->type, OndrelErrorType::custom);
    EXPECT_EQ(refused->code, 400);
    EXPECT_EQ(refused->message, QStringLiteral("No message IDs provided"));
    EXPECT_EQ(repository->calls, 0);

    EXPECT_EQ(testkit::runTask(create.call({"m1"})), std::nullopt);
    EXPECT_EQ(repository->calls, 1);
}

TEST_F(ActionItemUseCasesTest, CountsNeverFail)
{
    GetAllActionItemsCounts counts(repository);
    EXPECT_EQ(testkit::runTask(counts.call()).value("c1"), (ActionItemCounts{2, 1}));
    repository->throwOnCall = true;
    EXPECT_TRUE(testkit::runTask(counts.call()).isEmpty());
}

TEST_F(ActionItemUseCasesTest, WatchPicksTheStreamOfTheConversation)
{
    WatchActionItems watch(repository);
    std::vector<int> seen;
    Subscription one = watch.call(QStringLiteral("c7")).listen([&](const QList<ActionItem>& items) {
        seen.push_back(int(items.size()));
    });
    EXPECT_EQ(repository->lastArgs, QStringList{"c7"});
    repository->ofConversation.add({item("a1")});
    repository->all.add({item("a1"), item("a2")});
    testkit::drainEvents();
    EXPECT_EQ(seen, std::vector<int>{1});
}

} // namespace
