#include <gtest/gtest.h>

#include "remote/http/HTTPAccessPolicy.h"

using namespace HTTPAccessPolicy;

namespace {

QNetworkAddressEntry Entry(const char* ip, int prefix) {
  QNetworkAddressEntry entry;
  entry.setIp(QHostAddress(QString::fromLatin1(ip)));
  entry.setPrefixLength(prefix);
  return entry;
}

TEST(HTTPAccessPolicy, PeersFromThisMachinesNetworksOnly) {
  const QList<QNetworkAddressEntry> interfaces = {Entry("127.0.0.1", 8), Entry("192.168.1.20", 24),
                                                  Entry("2001:db8:1::5", 64)};
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1", true},        {"::1", true},
      {"192.168.1.77", true},     {"::ffff:192.168.1.77", true},
      {"192.168.2.77", false},    {"::ffff:192.168.2.77", false},
      {"169.254.10.1", true},     {"fe80::1", true},
      {"8.8.8.8", false},         {"::ffff:8.8.8.8", false},
      {"2001:db8:1::99", true},   {"2001:db8:2::99", false},
      {"10.0.0.1", false},        {"::ffff:127.0.0.1", true},
  };
  for (const auto& [peer, allowed] : cases) {
    EXPECT_EQ(PeerAllowed(QHostAddress(QString::fromLatin1(peer)), interfaces), allowed) << peer;
  }
  EXPECT_FALSE(PeerAllowed(QHostAddress(), interfaces));
}

TEST(HTTPAccessPolicy, HostMustNameTheServerByAddressOrAKnownName) {
  const QStringList registered = {QStringLiteral("studio.local")};
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {"127.0.0.1", true},
      {"127.0.0.1:24523", true},
      {"192.168.1.20:24523", true},
      {"[::1]:24523", true},
      {"[::1]", true},
      {"localhost", true},
      {"LOCALHOST:8080", true},
      {"studio.local:24523", true},
      {"Studio.Local.", true},
      {"evil.example", false},
      {"evil.example:24523", false},
      {"127.0.0.1.evil.example", false},
      {"[::1]x", false},
      {"[nonsense]", false},
      {":24523", false},
  };
  for (const auto& [host, allowed] : cases) EXPECT_EQ(HostAllowed(host, registered), allowed) << host;
}

}  // namespace
