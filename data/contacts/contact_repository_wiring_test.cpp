#include "data/contacts/contact_repository_fixture.h"
#include "data/contacts/contact_repository_wiring.h"
#include "instrumented/instrumentation_registry.h"
#include "platform/locator/locator.h"

#include <gtest/gtest.h>

namespace ondrel::contact_store_testing {
namespace {

class ContactRepositoryWiring : public ContactRepositoryTest
{
};

TEST_F(ContactRepositoryWiring, EveryoneGetsTheInstrumentedRepositoryAndItsClearEmptiesTheStore)
{
    Locator locator;
    locator.registerSingleton<OndrelApi>(
        std::shared_ptr<OndrelApi>(&facade.api, [](OndrelApi*) {}));
    locator.registerSingleton<InstrumentationRegistry>(std::make_shared<InstrumentationRegistry>());
    locator.registerSingleton<LocalContactDataSourceImpl>(store);
    locator.registerSingleton<RequestTimeInfoRepository>(cursors);
    registerContactRepository(locator, clock, folder.path());

    const auto contacts = locator.get<ContactRepository>();
    const auto logout = locator.get<OndrelRepository>(QStringLiteral("ContactRepository"));
    EXPECT_EQ(dynamic_cast<OndrelRepository*>(contacts.get()), logout.get());
    EXPECT_NE(
        contacts.get(),
        locator.get<ContactRepositoryImpl>(QString::fromLatin1(kContactRepositoryImplName)).get());

    serveIds({QStringLiteral("a")});
    ASSERT_TRUE(run(contacts->getById(QStringLiteral("a")))->has_value());
    run(logout->clear());
    EXPECT_EQ(run(store->length()).value(), 0);
    EXPECT_FALSE(cursor()->hasLastRequestTime());
    locator.reset();
}

} // namespace
} // namespace ondrel::contact_store_testing
