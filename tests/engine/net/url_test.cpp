// SPDX-License-Identifier: MIT
#include "engine/core/url.h"

#include <gtest/gtest.h>

namespace engine::core {
namespace {

TEST(ParseUrl, SplitsWebAndMailUrls) {
  const auto a = parseUrl("HTTPS://Example.com:8443/path/x.html?a=1#f");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->scheme, "https");
  EXPECT_EQ(a->host, "Example.com");
  EXPECT_EQ(a->port, 8443);
  EXPECT_EQ(a->rest, "/path/x.html?a=1#f");
  const auto b = parseUrl("http://[::1]:80");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->host, "::1");
  EXPECT_EQ(b->rest, "");
  const auto m = parseUrl("mailto:news@example.com?subject=Hi");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->scheme, "mailto");
  EXPECT_EQ(m->rest, "news@example.com?subject=Hi");
}

TEST(ParseUrl, RefusesEverythingElse) {
  const char* bad[] = {"",
                       "example.com",
                       "ftp://example.com/",
                       "file:///etc/passwd",
                       "javascript:alert(1)",
                       "http:/example.com",
                       "http://",
                       "http:///path",
                       "http://user@example.com/",
                       "http://exa mple.com/",
                       "http://example.com/a b",
                       "http://example.com:0/",
                       "http://example.com:65536/",
                       "http://example.com:/",
                       "http://example.com:8x/",
                       "http://[::1/",
                       "http://[zz]/",
                       "http://-bad.com/",
                       "http://\xc3\xa9t\xc3\xa9.fr/",
                       "mailto:"};
  for (const char* url : bad) EXPECT_FALSE(parseUrl(url)) << url;
}

TEST(WithSafeMailFields, KeepsOnlySubjectBodyCcAndBcc) {
  const std::pair<const char*, const char*> cases[] = {
      {"mailto:a@b.c?subject=Hi&attach=/etc/passwd&body=Yo", "mailto:a@b.c?subject=Hi&body=Yo"},
      {"mailto:a@b.c?Attach=~/.ssh/id_rsa", "mailto:a@b.c"},
      {"mailto:a@b.c?to=x@y.z&CC=c@d.e&bcc=f@g.h&in-reply-to=1", "mailto:a@b.c?CC=c@d.e&bcc=f@g.h"},
      {"MAILTO:a@b.c?attachment=x&&subject", "MAILTO:a@b.c?subject"},
      {"mailto:a@b.c", "mailto:a@b.c"},
      {"https://example.com/?attach=x", "https://example.com/?attach=x"},
      {"not a url", "not a url"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(withSafeMailFields(in), out) << in;
}

TEST(IsWebUrl, OnlyHttpAndHttps) {
  EXPECT_TRUE(isWebUrl("http://127.0.0.1:8080/x"));
  EXPECT_TRUE(isWebUrl("https://example.com"));
  EXPECT_FALSE(isWebUrl("mailto:a@b.c"));
  EXPECT_FALSE(isWebUrl("ftp://example.com"));
}

}  // namespace
}  // namespace engine::core
