#include "app/core/utils/deep_link_router.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(DeepLinkRouterTest, TheProductsLinks)
{
    struct Case
    {
        QString link;
        bool deepLink;
        bool staticFile;
        bool previewPermalink;
    };
    const std::vector<Case> cases{
        {"ondrel://a/home", true, false, false},
        {"ONDREL://m/abc", true, false, true},
        {"https://ondrel.com/a/home", true, false, false},
        {"https://www.ondrel.com/m/abc", true, false, true},
        {"https://dev.ondrel.com/s/abc", true, false, true},
        {"https://stage.ondrel.com/c/abc", true, false, true},
        {"https://embed.ondrel.com/w/abc", true, false, false},
        {"https://ondrel.link/abc", true, false, false},
        {"https://Ondrel.COM/guide.pdf", true, true, false},
        {"https://ondrel.com/files/report.tar.gz/", true, true, false},
        {"https://ondrel.com/files/notes.verylong", true, true, false},
        {"https://ondrel.com/files/notes.verylong9", true, false, false},
        {"https://ondrel.com/files/a.b-c", true, false, false},
        {"https://ondrel.com/", true, false, false},
        {"http://localhost:3000/m/abc", true, false, true},
        {"http://localhost:4000/m/abc", false, false, false},
        {"https://ondrel.com.evil.net/m/abc", false, false, false},
        {"https://evilondrel.com/m/abc", false, false, false},
        {"https://api.ondrel.com/m/abc", false, false, false},
        {"https://example.com/report.pdf", false, true, false},
        {"http://[::1", false, false, false},
        {"not a link", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        EXPECT_EQ(DeepLinkRouter::isOndrelDeepLink(c.link), c.deepLink);
        EXPECT_EQ(DeepLinkRouter::pointsToStaticWebFile(c.link), c.staticFile);
        EXPECT_EQ(DeepLinkRouter::isOndrelPreviewPermalink(c.link), c.previewPermalink);
    }
}

} // namespace
} // namespace ondrel
