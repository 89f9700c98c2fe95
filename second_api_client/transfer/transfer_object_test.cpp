// The family's shape: construction by field name, equality and hash, enumeration text forms.
#include "api_client/wire/value_semantics.h"
#include "second_api_client/transfer/transfer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using Json = nlohmann::ordered_json;

namespace family_test {

#define ONDREL_TRANSFER_VALUES_Kind(V) V(small, "small") V(large, "LARGE") V(private_, "private")
ONDREL_TRANSFER_ENUM(Kind)
ONDREL_TRANSFER_ENUM_DEFINE(Kind)

#define ONDREL_TRANSFER_FIELDS_Pair(F)                                                             \
    F(QString, left, "left", required)                                                             \
    F(QString, right, "right", optional)
ONDREL_TRANSFER_OBJECT(Pair)
ONDREL_TRANSFER_OBJECT_DEFINE(Pair)

#define ONDREL_TRANSFER_FIELDS_Twin(F)                                                             \
    F(QString, left, "left", required)                                                             \
    F(QString, right, "right", optional)
ONDREL_TRANSFER_OBJECT(Twin)
ONDREL_TRANSFER_OBJECT_DEFINE(Twin)

#define ONDREL_TRANSFER_FIELDS_Bag(F)                                                              \
    F(Kind, kind, "kind", always)                                                                  \
    F(transfer::List<QString>, ids, "ids", always)                                                 \
    F(transfer::Map<double>, counts, "counts", always)                                             \
    F(transfer::List<Pair>, pairs, "pairs", always)                                                \
    F(DateTime, at, "at", optional)
ONDREL_TRANSFER_OBJECT(Bag)
ONDREL_TRANSFER_OBJECT_DEFINE(Bag)

} // namespace family_test

using namespace family_test;

TEST(TransferObject, IsBuiltByFieldNameAndRefusedWithoutARequiredField)
{
    auto pair = Pair::make([](PairBuilder& b) { b.left(u"l"_qs); });
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->left(), u"l");
    EXPECT_FALSE(pair->right());

    auto missing = Pair::make([](PairBuilder& b) { b.right(u"r"_qs); });
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind(), wire::WireError::Kind::missingField);

    // Enumerations start as `swaggerGeneratedUnknown`, collections empty.
    auto bag = Bag::make([](BagBuilder&) {});
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->kind(), Kind::swaggerGeneratedUnknown);
    EXPECT_TRUE(bag->ids().isEmpty());
}

TEST(TransferObject, EqualityIsDeepListOrderCountsMapOrderDoesNot)
{
    const char* text =
        R"({"kind":"large","ids":["a","b"],"counts":{"x":1,"y":2},"pairs":[{"left":"l"}],"at":"2024-05-01T10:00:00Z"})";
    auto a = Bag::fromJson(Json::parse(text));
    auto b = Bag::fromJson(Json::parse(text));
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->isSameInstance(*b));
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->hash(), b->hash());

    auto mapReordered = Bag::fromJson(Json::parse(
        R"({"kind":"large","ids":["a","b"],"counts":{"y":2,"x":1},"pairs":[{"left":"l"}],"at":"2024-05-01T12:00:00+02:00"})"));
    EXPECT_EQ(*a, *mapReordered);
    EXPECT_EQ(a->hash(), mapReordered->hash());

    auto listReordered = Bag::fromJson(Json::parse(
        R"({"kind":"large","ids":["b","a"],"counts":{"x":1,"y":2},"pairs":[{"left":"l"}],"at":"2024-05-01T10:00:00Z"})"));
    EXPECT_NE(*a, *listReordered);

    // Dates compare by instant and by zone kind.
    auto local = Bag::fromJson(Json::parse(
        R"({"kind":"large","ids":["a","b"],"counts":{"x":1,"y":2},"pairs":[{"left":"l"}],"at":"2024-05-01T10:00:00"})"));
    EXPECT_NE(*a, *local);

    auto nestedDiffers = Bag::fromJson(Json::parse(
        R"({"kind":"large","ids":["a","b"],"counts":{"x":1,"y":2},"pairs":[{"left":"l","right":"r"}],"at":"2024-05-01T10:00:00Z"})"));
    EXPECT_NE(*a, *nestedDiffers);
}

TEST(TransferObject, AnotherClassWithTheSameFieldsIsNotEqual)
{
    auto pair = Pair::make([](PairBuilder& b) { b.left(u"l"_qs); });
    auto twin = Twin::make([](TwinBuilder& b) { b.left(u"l"_qs); });
    EXPECT_FALSE(wire::recordEquals(*pair->wireRef(), *twin->wireRef()));
    EXPECT_NE(pair->hash(), twin->hash());
    EXPECT_EQ(*pair->toJson(), *twin->toJson());
}

TEST(TransferObject, EnumerationsHaveTheUnknownValueFirstAndTextFormsByName)
{
    EXPECT_EQ(transfer::valuesOf<Kind>(),
              (std::vector<Kind>{Kind::swaggerGeneratedUnknown, Kind::small, Kind::large,
                                 Kind::private_}));
    EXPECT_EQ(static_cast<int>(Kind::swaggerGeneratedUnknown), 0);
    EXPECT_EQ(transfer::textFormOf(Kind::large), u"Kind.large");
    EXPECT_EQ(transfer::textFormOf(Kind::private_), u"Kind.private");
    EXPECT_EQ(transfer::textFormOf(Kind::swaggerGeneratedUnknown), u"Kind.swaggerGeneratedUnknown");
    EXPECT_EQ(transfer::wireTextOf(Kind::large), u"LARGE"_qs);
    EXPECT_FALSE(transfer::wireTextOf(Kind::swaggerGeneratedUnknown));

    EXPECT_EQ(transfer::enumFromJson<Kind>(Json("Large")), Kind::large);
    EXPECT_EQ(transfer::enumFromJson<Kind>(Json("huge")), Kind::swaggerGeneratedUnknown);
    EXPECT_EQ(transfer::enumFromJson<Kind>(Json(nullptr), Kind::small), Kind::small);
    EXPECT_EQ(transfer::enumFromJson<Kind>(Json(3), Kind::small), Kind::small);
    EXPECT_EQ(transfer::enumFromJson<Kind>(Json("huge"), Kind::small),
              Kind::swaggerGeneratedUnknown);
}
