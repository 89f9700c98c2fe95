#include "platform/locator/locator.h"

#include <QString>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ondrel::locator_test {

struct Store
{
    explicit Store(QString label = {}) : label(std::move(label)) {}
    virtual ~Store() = default;
    QString label;
};
struct Cache : Store
{
    using Store::Store;
};
struct Session
{
};
struct Missing
{
};
struct Chicken
{
};
struct Egg
{
};

using ::testing::HasSubstr;

TEST(LocatorTest, LazySingletonIsBuiltOnFirstUseOnlyAndFactoriesEveryTime)
{
    Locator locator;
    int built = 0;
    locator.registerLazySingleton<Store>([&] {
        ++built;
        return std::make_shared<Cache>(QStringLiteral("lazy"));
    });
    locator.registerFactory<Session>([] { return std::make_shared<Session>(); });
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(locator.isRegistered<Store>());

    const auto store = locator.get<Store>();
    EXPECT_EQ(store, locator.get<Store>());
    EXPECT_EQ(store->label, QStringLiteral("lazy"));
    EXPECT_EQ(built, 1);
    EXPECT_NE(locator.get<Session>(), locator.get<Session>());
}

TEST(LocatorTest, ResetDisposesCreatedSingletonsNewestFirstThenForgetsEverything)
{
    std::vector<QString> disposed;
    auto disposeInto = [&](Store& s) { disposed.push_back(s.label); };
    Locator locator;
    locator.registerSingleton<Store>(std::make_shared<Store>(QStringLiteral("eager")), disposeInto);
    locator.registerLazySingleton<Store>(
        [] { return std::make_shared<Store>(QStringLiteral("b")); }, disposeInto,
        QStringLiteral("b"));
    locator.registerLazySingleton<Store>(
        [] { return std::make_shared<Store>(QStringLiteral("c")); }, disposeInto,
        QStringLiteral("c"));
    locator.registerLazySingleton<Store>(
        [] { return std::make_shared<Store>(QStringLiteral("never")); }, disposeInto,
        QStringLiteral("never"));
    // Creation order: eager (at registration), c, b.
    locator.get<Store>(QStringLiteral("c"));
    const std::weak_ptr<Store> b = locator.get<Store>(QStringLiteral("b"));

    locator.reset();
    EXPECT_EQ(disposed, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("c"),
                                              QStringLiteral("eager")}));
    EXPECT_TRUE(b.expired());
    EXPECT_FALSE(locator.isRegistered<Store>());
    EXPECT_FALSE(locator.isRegistered<Store>(QStringLiteral("never")));
    EXPECT_THROW(locator.get<Store>(), LocatorError);
}

TEST(LocatorTest, GetIfRegisteredGivesTheInstanceOrNullWhenNothingIsRegistered)
{
    Locator locator;
    locator.registerSingleton<Store>(std::make_shared<Store>(QStringLiteral("named")), {},
                                     QStringLiteral("named"));
    EXPECT_EQ(locator.getIfRegistered<Store>(QStringLiteral("named")),
              locator.get<Store>(QStringLiteral("named")));
    EXPECT_EQ(locator.getIfRegistered<Store>(), nullptr);
    EXPECT_EQ(locator.getIfRegistered<Missing>(), nullptr);
}

TEST(LocatorTest, FailedLookupsNameTheTypeAndInstance)
{
    Locator locator;
    locator.registerFactory<Session>([] { return std::shared_ptr<Session>(); });
    locator.registerLazySingleton<Chicken>([&] {
        locator.get<Egg>();
        return std::make_shared<Chicken>();
    });
    locator.registerLazySingleton<Egg>([&] {
        locator.get<Chicken>();
        return std::make_shared<Egg>();
    });

    struct Case
    {
        std::function<void()> lookup;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {[&] { locator.get<Missing>(); }, {"ondrel::locator_test::Missing"}},
        {[&] { locator.get<Session>(QStringLiteral("guest")); },
         {"ondrel::locator_test::Session", "\"guest\""}},
        {[&] { locator.get<Session>(); }, {"ondrel::locator_test::Session", "returned nothing"}},
        {[&] { locator.get<Chicken>(); }, {"ondrel::locator_test::Chicken", "depends on itself"}},
    };
    for (const Case& c : cases) {
        try {
            c.lookup();
            ADD_FAILURE() << "no error for " << c.mentions.front();
        } catch (const LocatorError& e) {
            for (const std::string& part : c.mentions) {
                EXPECT_THAT(e.what(), HasSubstr(part));
            }
        }
    }
    // A failed cycle leaves the registrations usable once the cycle is broken.
    locator.registerLazySingleton<Egg>([] { return std::make_shared<Egg>(); });
    EXPECT_NE(locator.get<Chicken>(), nullptr);
}

TEST(LocatorTest, ReplacingOrUnregisteringDisposesTheOldInstance)
{
    std::vector<QString> disposed;
    auto disposeInto = [&](Store& s) { disposed.push_back(s.label); };
    Locator locator;
    locator.registerLazySingleton<Store>(
        [] { return std::make_shared<Store>(QStringLiteral("v1")); }, disposeInto);
    locator.get<Store>();
    locator.registerSingleton<Store>(std::make_shared<Store>(QStringLiteral("v2")), disposeInto);
    EXPECT_EQ(locator.get<Store>()->label, QStringLiteral("v2"));
    EXPECT_EQ(disposed, std::vector<QString>{QStringLiteral("v1")});

    EXPECT_TRUE(locator.unregister<Store>());
    EXPECT_FALSE(locator.unregister<Store>());
    EXPECT_FALSE(locator.isRegistered<Store>());
    EXPECT_EQ(disposed, (std::vector<QString>{QStringLiteral("v1"), QStringLiteral("v2")}));

    locator.reset();
    EXPECT_EQ(disposed.size(), 2u); // nothing disposed twice
}

TEST(LocatorTest, DestroyingTheLocatorDisposesItsSingletons)
{
    int disposed = 0;
    {
        Locator locator;
        locator.registerSingleton<Session>(std::make_shared<Session>(),
                                           [&](Session&) { ++disposed; });
    }
    EXPECT_EQ(disposed, 1);
}

} // namespace ondrel::locator_test
