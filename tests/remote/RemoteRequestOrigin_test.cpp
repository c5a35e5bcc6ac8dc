// Which key requests count as the remote page's own: another site's page must not press keys.
#include <gtest/gtest.h>

#include "remote/RemoteRequestOrigin.h"

namespace {

// Runs a table of request headers through RemoteRequestOrigin::SameOrigin, one row per situation,
// and compares the answer with the verdict in the row. The rows share no state, so they can be
// added or reordered freely. Together they describe the rule: Sec-Fetch-Site, Origin or Referer
// has to vouch for the page, and a header that contradicts the Host refuses the request even when
// another one agrees.
struct OriginCase {
  const char* name;
  // Filled by position in the rows: Host, Sec-Fetch-Site, Origin, Referer. An empty string stands
  // for a header the request did not carry.
  RemoteRequestOrigin::Headers headers;
  bool allowed;
};

TEST(RemoteRequestOrigin, OnlyTheServersOwnPagesMayPressKeys) {
  const QByteArray host = "varnobox.local:24523";
  const OriginCase cases[] = {
      {"the page itself", {host, "same-origin", "", "http://varnobox.local:24523/index.html"}, true},
      {"a browser that sends only Sec-Fetch-Site", {host, "same-origin", "", ""}, true},
      {"an older browser that sends only Referer", {host, "", "", "http://varnobox.local:24523/"}, true},
      {"a POST with its Origin", {host, "same-origin", "http://varnobox.local:24523", ""}, true},
      // Nothing shows the page: a plain client (this program's own, sent there by a redirect or a
      // link in a reply), or an address typed into a browser.
      {"a simple client says nothing", {host, "", "", ""}, false},
      {"no Host and nothing else", {"", "", "", ""}, false},
      {"typed into the address bar", {host, "none", "", ""}, false},
      {"blanks only", {host, " ", " ", " "}, false},
      {"letter case of names and words", {host, "Same-Origin", "http://VarnoBox.LOCAL:24523", ""}, true},
      {"an origin with the scheme's port", {"127.0.0.1", "", "http://127.0.0.1", ""}, true},
      {"an explicit port 80 against none", {"127.0.0.1:80", "", "", "http://127.0.0.1/x?y"}, true},
      {"IPv6 literal", {"[::1]:24523", "", "http://[::1]:24523", ""}, true},
      {"another port of the same machine", {host, "same-site", "", ""}, false},
      {"another site", {host, "cross-site", "", ""}, false},
      {"an unknown fetch site", {host, "somewhere", "", ""}, false},
      {"a foreign Origin", {host, "", "http://evil.example", ""}, false},
      {"an Origin on another port", {"127.0.0.1:24523", "", "http://127.0.0.1:8080", ""}, false},
      {"https against http", {"127.0.0.1", "", "https://127.0.0.1", ""}, false},
      {"an opaque Origin", {host, "", "null", ""}, false},
      {"a foreign Referer", {host, "", "", "http://evil.example/page.html"}, false},
      {"a Referer on another port", {host, "", "", "http://varnobox.local:8000/"}, false},
      {"a good Origin but a foreign Referer", {host, "", "http://varnobox.local:24523", "http://evil.example/"}, false},
      {"an Origin but no Host to match", {"", "", "http://varnobox.local:24523", ""}, false},
      {"a Host with a path", {"varnobox.local:24523/x", "", "http://varnobox.local:24523", ""}, false},
  };
  for (const OriginCase& c : cases) {
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the name tells
    // which row failed.
    EXPECT_EQ(RemoteRequestOrigin::SameOrigin(c.headers), c.allowed) << c.name;
  }
}

}  // namespace
