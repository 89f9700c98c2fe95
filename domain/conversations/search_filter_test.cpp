#include "domain/conversations/search_filter.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

Contact contact(const char* id, const char* first)
{
    Contact fields;
    fields.userId = QString::fromUtf8(id);
    return Contact::make(fields, QString::fromUtf8(first), std::nullopt, std::nullopt);
}

TEST(SearchFilter, ValidOnlyWithATermOrARealFilter)
{
    struct Case
    {
        const char* name;
        SearchFilter filter;
        bool valid;
    };
    const std::vector<Case> cases{
        {"empty", SearchFilter{}, false},
        {"foldersAlone", SearchFilter{.folderIds = {"f1"}}, false},
        {"emptyTerm", SearchFilter{.searchTerm = QString()}, false},
        {"term", SearchFilter{.searchTerm = QStringLiteral("a")}, true},
        {"emptyTermAndWorkspace", SearchFilter{.searchTerm = QString(), .workspacesIds = {"w1"}},
         true},
        {"typesOnly", SearchFilter{.conversationTypes = {ConversationType::asyncMeeting}}, true},
        {"attachmentsOnly", SearchFilter{.hasAttachments = {HasAttachmentsFilter::no}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.filter.isValid(), c.valid) << c.name;
        EXPECT_EQ(c.filter.isInvalid(), !c.valid) << c.name;
    }
}

TEST(SearchFilter, MergeJoinsTermsListsAndSets)
{
    const SearchFilter hello{.searchTerm = QStringLiteral("hello"),
                             .workspacesIds = {"w1"},
                             .messageTypeFilter = {MessageTypeFilter::voice}};
    const SearchFilter other{
        .workspacesIds = {"w1", "w2"},
        .folderIds = {"f"},
        .messageTypeFilter = {MessageTypeFilter::voice, MessageTypeFilter::text}};
    const SearchFilter merged = hello.merge(other);
    EXPECT_EQ(merged.searchTerm, QStringLiteral("hello "));
    EXPECT_EQ(merged.workspacesIds, (QStringList{"w1", "w1", "w2"}));
    EXPECT_EQ(merged.folderIds, QStringList{"f"});
    EXPECT_EQ(merged.messageTypeFilter.values(),
              (QList<MessageTypeFilter>{MessageTypeFilter::voice, MessageTypeFilter::text}));

    EXPECT_EQ(SearchFilter{}.merge(SearchFilter{}).searchTerm, QString());
    EXPECT_EQ(SearchFilter{}.merge(SearchFilter{.searchTerm = "x"}).searchTerm,
              QStringLiteral("x"));
    EXPECT_EQ(hello.merge(std::nullopt), hello);
}

TEST(SearchFilter, EqualByIdsAndSetMembersAndHashAlike)
{
    // Different contact records with the same ids in the same order.
    const SearchFilter a{.contacts = {contact("u1", "Ann"), contact("u2", "Bo")},
                         .conversationTypes = {ConversationType::directMessage,
                                               ConversationType::namedConversation}};
    const SearchFilter b{.contacts = {contact("u1", "Annie"), contact("u2", "Bob")},
                         .conversationTypes = {ConversationType::namedConversation,
                                               ConversationType::directMessage}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());

    SearchFilter swapped = b;
    std::swap(swapped.contacts[0], swapped.contacts[1]);
    EXPECT_NE(a, swapped);
    EXPECT_NE(a, a.copyWith({.searchTerm = QStringLiteral("x")}));
    EXPECT_NE(SearchFilter{}, SearchFilter{.searchTerm = QString()}) << "absent and empty differ";
    EXPECT_EQ(a.contactsIds(), (QStringList{"u1", "u2"}));
    EXPECT_EQ(a.toNew(), a);
    EXPECT_EQ(a.copyWith({}).searchTerm, std::nullopt);
}

} // namespace
