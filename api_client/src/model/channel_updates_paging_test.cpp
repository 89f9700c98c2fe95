// The conversation updates feed: its pages as the service sends them and the rules that decide
// where the next page starts, or that a page is broken.
#include "api_client/src/model/channel_date_update.h"
#include "api_client/src/model/channel_updates_paging.h"
#include "api_client/wire/tests/wire_test_support.h"

#include <string>
#include <vector>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

const char* const kUpdate =
    R"({"channel_id":"ch-1","seen_seq":41,"date":"2024-03-01T10:00:00.000Z",)"
    R"("channel_sort_order":"2024-03-01T09:59:59.123456Z","notified":1,)"
    R"("max_sequence_number":44})";

DateTime utc(const char* text)
{
    return *DateTime::tryParse(QString::fromLatin1(text));
}

} // namespace

TEST(ChannelUpdatesFeed, PagesReadAsSentAndFailWhole)
{
    struct Case
    {
        const char* what;
        std::string page;
        std::string written; // or the error text
    };
    const std::string update(kUpdate);
    const std::vector<Case> cases = {
        {"a middle page",
         R"({"channel_updates":[)" + update +
             R"(],"number_of_channel_updates":1,"has_more":true,)"
             R"("next_since":"2024-03-01T12:00:00+02:00","next_channel_id":"ch-1"})",
         R"({"channel_updates":[)" + update +
             R"(],"number_of_channel_updates":1,"has_more":true,)"
             R"("next_since":"2024-03-01T10:00:00.000Z","next_channel_id":"ch-1"})"},
        {"the last page, cursor null",
         R"({"channel_updates":[],"number_of_channel_updates":0,"has_more":false,)"
         R"("next_since":null,"next_channel_id":null,"server_time":"x"})",
         R"({"channel_updates":[],"number_of_channel_updates":0,"has_more":false})"},
        {"no updates member", R"({"has_more":false,"number_of_channel_updates":0})",
         R"({"channel_updates":[],"number_of_channel_updates":0,"has_more":false})"},
        {"numbers as received",
         R"({"channel_updates":[{"channel_id":"c","seen_seq":41.0,"date":"2024-03-01T10:00:00Z",)"
         R"("channel_sort_order":"2024-03-01T10:00:00Z","notified":0,"max_sequence_number":"NaN"}],)"
         R"("number_of_channel_updates":1,"has_more":false})",
         R"({"channel_updates":[{"channel_id":"c","seen_seq":41.0,"date":"2024-03-01T10:00:00.000Z",)"
         R"("channel_sort_order":"2024-03-01T10:00:00.000Z","notified":0,"max_sequence_number":"NaN"}],)"
         R"("number_of_channel_updates":1,"has_more":false})"},
        {"both required members missing", R"({"channel_updates":[]})",
         "Deserializing to 'ChannelUpdatesResponse' failed due to: Tried to construct class "
         "\"ChannelUpdatesResponse\" with null for non-nullable field \"numberOfChannelUpdates\"."},
        {"one update without its highest sequence",
         R"({"channel_updates":[)" + update +
             R"(,{"channel_id":"c","seen_seq":1,"date":"2024-03-01T10:00:00Z",)"
             R"("channel_sort_order":"2024-03-01T10:00:00Z","notified":0}],)"
             R"("number_of_channel_updates":2,"has_more":false})",
         "Deserializing to 'ChannelUpdatesResponse' failed due to: Deserializing to "
         "'List<ChannelUpdate>' failed due to: Deserializing to 'ChannelUpdate' failed due to: "
         "Tried to construct class \"ChannelUpdate\" with null for non-nullable field "
         "\"maxSequenceNumber\"."},
    };
    for (const Case& c : cases) {
        auto page = wire::fromJson<ChannelUpdatesResponse>(json(c.page.c_str()));
        const std::string got =
            page ? wire::toJson(*page)->dump() : page.error().toString().toStdString();
        EXPECT_EQ(got, c.written) << c.what;
    }
    EXPECT_EQ(roundTrip<ChannelUpdate>(kUpdate), std::string(kUpdate));
    EXPECT_EQ(roundTrip<ChannelDateUpdate>(R"({"date":"2024-03-01T10:00:00Z","channel_id":"c"})"),
              R"({"channel_id":"c","date":"2024-03-01T10:00:00.000Z"})");
}

TEST(ChannelUpdatesFeed, NextPageStartsAtTheCursorAndABrokenPageFails)
{
    const DateTime t0 = utc("2024-03-01T10:00:00Z");
    const DateTime t1 = utc("2024-03-01T11:00:00Z");
    struct Case
    {
        const char* what;
        const char* page;
        ChannelUpdatesCursor askedWith;
        // Set: the cursor expected; unset with `fails` false: no further page.
        std::optional<ChannelUpdatesCursor> next;
        bool fails = false;
    };
    const std::vector<Case> cases = {
        {"last page",
         R"({"has_more":false,"next_since":"2024-03-01T11:00:00Z","next_channel_id":"c"})",
         {t0, std::nullopt},
         std::nullopt},
        {"next page, its cursor in UTC",
         R"({"has_more":true,"next_since":"2024-03-01T13:00:00+02:00","next_channel_id":"ch-9"})",
         {t0, std::nullopt},
         ChannelUpdatesCursor{t1, QStringLiteral("ch-9")}},
        {"same since, another conversation",
         R"({"has_more":true,"next_since":"2024-03-01T10:00:00Z","next_channel_id":"ch-9"})",
         {t0, QStringLiteral("ch-3")},
         ChannelUpdatesCursor{t0, QStringLiteral("ch-9")}},
        {"new since, no conversation",
         R"({"has_more":true,"next_since":"2024-03-01T11:00:00Z"})",
         {t0, QStringLiteral("ch-3")},
         ChannelUpdatesCursor{t1, std::nullopt}},
        {"more to follow but no since",
         R"({"has_more":true,"next_channel_id":"ch-9"})",
         {t0, std::nullopt},
         std::nullopt,
         true},
        {"the cursor it was asked with",
         R"({"has_more":true,"next_since":"2024-03-01T10:00:00Z","next_channel_id":"ch-3"})",
         {t0, QStringLiteral("ch-3")},
         std::nullopt,
         true},
        {"the same instant written in another zone",
         R"({"has_more":true,"next_since":"2024-03-01T12:00:00+02:00"})",
         {DateTime::fromMicrosecondsSinceEpoch(t0.microsecondsSinceEpoch(), false), std::nullopt},
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        Json page = json(c.page);
        page["number_of_channel_updates"] = 0;
        auto read = wire::fromJson<ChannelUpdatesResponse>(page);
        ASSERT_TRUE(read) << c.what; // a broken cursor is no read failure
        const auto next = nextChannelUpdatesCursor(*read, c.askedWith);
        if (c.fails) {
            ASSERT_FALSE(next.has_value()) << c.what;
            EXPECT_FALSE(next.error().message.isEmpty());
            continue;
        }
        ASSERT_TRUE(next.has_value()) << c.what << ": " << next.error().toString().toStdString();
        EXPECT_EQ(*next, c.next) << c.what;
        if (*next) {
            EXPECT_TRUE((*next)->since.isUtc()) << c.what;
        }
    }
}
