/*
 * Checks the two decisions made about a request before it is served: whether the peer's address
 * belongs to a network of this machine, and whether the Host header names this server. Both are
 * plain functions over values the test passes in, the interface entries for one and the registered
 * names for the other, so no server or real network is needed. Each test runs a table of inputs
 * with the expected answer.
 */
#include <gtest/gtest.h>

#include "remote/http/HTTPAccessPolicy.h"

namespace {

// The address is set first because Qt uses its protocol when it takes the prefix length.
QNetworkAddressEntry Entry(const char* ip, int prefix) {
  QNetworkAddressEntry entry;
  entry.setIp(QHostAddress(QString::fromLatin1(ip)));
  entry.setPrefixLength(prefix);
  return entry;
}

TEST(HTTPAccessPolicy, PeersFromThisMachinesNetworksOnly) {
  using namespace HTTPAccessPolicy;
  const QList<QNetworkAddressEntry> interfaces = {Entry("127.0.0.1", 8), Entry("192.168.1.20", 24),
                                                  Entry("2001:db8:1::5", 64)};
  // An IPv4 address written as ::ffff:a.b.c.d is judged like the plain one. Loopback ::1 and the
  // link-local 169.254 and fe80 peers pass although no entry lists them.
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1", true},      {"::1", true},
      {"192.168.1.77", true},   {"::ffff:192.168.1.77", true},
      {"192.168.2.77", false},  {"::ffff:192.168.2.77", false},
      {"169.254.10.1", true},   {"fe80::1", true},
      {"8.8.8.8", false},       {"::ffff:8.8.8.8", false},
      {"2001:db8:1::99", true}, {"2001:db8:2::99", false},
      {"10.0.0.1", false},      {"::ffff:127.0.0.1", true},
  };
  for (const auto& [peer, allowed] : cases) {
    EXPECT_EQ(PeerAllowed(QHostAddress(QString::fromLatin1(peer)), interfaces), allowed) << peer;
  }
  EXPECT_FALSE(PeerAllowed(QHostAddress(), interfaces));
}

// The Host header must be one host and an optional port, nothing more, nothing less; then it must
// name the server by address, as localhost or by a registered name.
TEST(HTTPAccessPolicy, HostMustNameTheServerByAddressOrAKnownName) {
  using namespace HTTPAccessPolicy;
  const QStringList registered = {QStringLiteral("studio.local")};
  constexpr HostVerdict ok = HostVerdict::kAllowed, bad = HostVerdict::kMalformed, foreign = HostVerdict::kForeign;
  // Foreign means well formed but not ours. The whole name is compared, so 127.0.0.1.evil.example
  // does not pass for its beginning. Case, outer blanks and one final dot do not matter, a port
  // must be digits up to 65535, and brackets may hold only an IPv6 address.
  const std::pair<const char*, HostVerdict> cases[] = {
      {"127.0.0.1", ok},
      {"127.0.0.1:24523", ok},
      {"192.168.1.20:24523", ok},
      {"[::1]:24523", ok},
      {"[::1]", ok},
      {"localhost", ok},
      {"LOCALHOST:8080", ok},
      {"studio.local:24523", ok},
      {"Studio.Local.", ok},
      {" 127.0.0.1:24523 ", ok},
      {"evil.example", foreign},
      {"evil.example:24523", foreign},
      {"127.0.0.1.evil.example", foreign},
      {"", bad},
      {"   ", bad},
      {"127.0.0.1:24523@evil.example", bad},
      {"127.0.0.1@evil.example:24523", bad},
      {"evil.example@127.0.0.1:24523", bad},
      {"user:pw@127.0.0.1", bad},
      {"127.0.0.1:24523/evil", bad},
      {"127.0.0.1:24523:80", bad},
      {"127.0.0.1:", bad},
      {"127.0.0.1:99999", bad},
      {"127.0.0.1:+80", bad},
      {"127.0.0.1,evil.example", bad},  // two Host lines, joined
      {",127.0.0.1", bad},              // an empty Host line, then a good one
      {"127.0.0.1 evil.example", bad},
      {"127.0.0.1%2F", bad},
      {"[::1]x", bad},
      {"[::1]:24523@evil.example", bad},
      {"[::1", bad},
      {"[nonsense]", bad},
      {"[127.0.0.1]", bad},
      {":24523", bad},
  };
  for (const auto& [host, verdict] : cases) EXPECT_EQ(JudgeHost(host, registered), verdict) << '"' << host << '"';
}

}  // namespace
