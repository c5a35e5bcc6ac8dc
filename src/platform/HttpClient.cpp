#include "platform/HttpClient.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <utility>

QByteArray HttpReply::Header(const QByteArray& name) const {
  QByteArray joined;
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) != 0) continue;
    if (!joined.isEmpty()) joined += ", ";
    joined += value;
  }
  return joined;
}

HttpClient::HttpClient(QObject* parent)
    : QObject(parent),
      manager_(new QNetworkAccessManager(this)),
      idleTimer_(new QTimer(this)),
      deadlineTimer_(new QTimer(this)) {
  idleTimer_->setSingleShot(true);
  connect(idleTimer_, &QTimer::timeout, this,
          [this] { Fail(HttpReply::Error::Timeout, QStringLiteral("No reply within %1 ms").arg(timeoutMs_)); });
  deadlineTimer_->setSingleShot(true);
  connect(deadlineTimer_, &QTimer::timeout, this,
          [this] { Fail(HttpReply::Error::Timeout, QStringLiteral("No whole reply within %1 ms").arg(DeadlineMs())); });
}

HttpClient::~HttpClient() { Drop(); }

void HttpClient::SetRequestHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& header : requestHeaders_) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
      header.second = value;
      return;
    }
  }
  requestHeaders_.append({name, value});
}

void HttpClient::ClearRequestHeaders() { requestHeaders_.clear(); }

bool HttpClient::IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

namespace {

// The most the framework reads ahead of us. Unbounded, it takes in a fast server's body far past
// the limit before the first piece reaches us, and an endless body costs that much per request.
constexpr qint64 kHttpReadAheadBytes = 256 * 1024;

int DefaultPort(const QUrl& url) { return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80; }
int PortOf(const QUrl& url) { return url.port(DefaultPort(url)); }

// The IPv4 address an IPv6 address carries and leads to, or null: an IPv4-mapped address
// (::ffff:a.b.c.d) and an IPv4-translated one (::ffff:0:a.b.c.d) are that address, the system's
// automatic tunnel carries an IPv4-compatible one (::a.b.c.d) to it, and a NAT64 gateway
// (64:ff9b::a.b.c.d) or a 6to4 relay (2002:AABB:CCDD::, bits 16 to 48) hands the connection on.
QHostAddress EmbeddedIPv4(const QHostAddress& address) {
  if (address.protocol() != QAbstractSocket::IPv6Protocol) return {};
  const Q_IPV6ADDR bytes = address.toIPv6Address();
  const auto zeros = [&](int from, int to) {
    return std::all_of(bytes.c + from, bytes.c + to, [](quint8 byte) { return byte == 0; });
  };
  const auto ipv4At = [&](int at) {
    return QHostAddress(quint32(bytes[at]) << 24 | quint32(bytes[at + 1]) << 16 | quint32(bytes[at + 2]) << 8 |
                        quint32(bytes[at + 3]));
  };
  const bool compatible = zeros(0, 12);
  const bool mapped = zeros(0, 10) && bytes[10] == 0xff && bytes[11] == 0xff;
  const bool translated = zeros(0, 8) && bytes[8] == 0xff && bytes[9] == 0xff && zeros(10, 12);
  const bool nat64 = bytes[0] == 0x00 && bytes[1] == 0x64 && bytes[2] == 0xff && bytes[3] == 0x9b && zeros(4, 12);
  if (compatible || mapped || translated || nat64) return ipv4At(12);
  if (bytes[0] == 0x20 && bytes[1] == 0x02) return ipv4At(2);
  return {};
}

// An address of this machine or of its link, written as a number or as a name that always means it.
bool IsLocalHost(const QString& host) {
  const QString name = host.toLower();
  if (name == u"localhost" || name.endsWith(u".localhost") || name == u"localhost.") return true;
  QHostAddress address;
  if (!address.setAddress(name)) return false;
  if (const QHostAddress ipv4 = EmbeddedIPv4(address); !ipv4.isNull()) address = ipv4;
  return address.isLoopback() || address.isLinkLocal() || address == QHostAddress::AnyIPv4 ||
         address == QHostAddress::AnyIPv6;
}

bool SameServer(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && PortOf(a) == PortOf(b);
}

// The ranges of addresses that lead to this machine, its link or a private network, or to nobody
// in particular (multicast, reserved): no server out there has a reason to send the program there.
// The local NAT64 prefix translates to IPv4 addresses of the site's own choosing, placed where the
// site chooses: an address in it is the site's, whatever it carries.
const QList<HttpClient::Network>& NotOutThere() {
  static const QList<HttpClient::Network> ranges = [] {
    QList<HttpClient::Network> list;
    for (const char* range : {"0.0.0.0/8", "10.0.0.0/8", "100.64.0.0/10", "127.0.0.0/8", "169.254.0.0/16",
                              "172.16.0.0/12", "192.168.0.0/16", "224.0.0.0/4", "240.0.0.0/4", "::/128", "::1/128",
                              "64:ff9b:1::/48", "fc00::/7", "fe80::/10", "fec0::/10", "ff00::/8"}) {
      list << QHostAddress::parseSubnet(QString::fromLatin1(range));
    }
    return list;
  }();
  return ranges;
}

bool InAnyOf(const QHostAddress& address, const QList<HttpClient::Network>& networks) {
  return std::any_of(networks.begin(), networks.end(), [&](const HttpClient::Network& network) {
    return address.isInSubnet(network.first, network.second);
  });
}

// Whether the address leads to this machine or one of the networks it is on. A prefix length that
// is not known stands for the address alone.
bool OnOwnNetworks(const QHostAddress& address, const QList<HttpClient::Network>& ownNetworks) {
  return std::any_of(ownNetworks.begin(), ownNetworks.end(), [&](const HttpClient::Network& own) {
    const int whole = own.first.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128;
    return address.isInSubnet(own.first, own.second > 0 ? own.second : whole);
  });
}

HttpClient::NetworkLister& TestNetworkLister() {
  static HttpClient::NetworkLister lister;
  return lister;
}

}  // namespace

bool HttpClient::ReachableFromReply(const QHostAddress& address, const QList<Network>& ownNetworks) {
  if (address.isNull()) return false;
  QList<QHostAddress> judged{address};
  if (const QHostAddress ipv4 = EmbeddedIPv4(address); !ipv4.isNull()) judged << ipv4;
  return std::none_of(judged.begin(), judged.end(), [&](const QHostAddress& one) {
    return InAnyOf(one, NotOutThere()) || OnOwnNetworks(one, ownNetworks);
  });
}

QList<HttpClient::Network> HttpClient::ThisMachinesNetworks() {
  if (TestNetworkLister()) return TestNetworkLister()();
  QList<Network> networks;
  // Every interface, also one that is down now: it may be up by the time the request goes out.
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    for (const QNetworkAddressEntry& entry : interface.addressEntries())
      networks << Network{entry.ip(), entry.prefixLength()};
  }
  return networks;
}

HttpClient::NetworkLister HttpClient::SetNetworksForTest(NetworkLister lister) {
  return std::exchange(TestNetworkLister(), std::move(lister));
}

bool HttpClient::IsThisMachinesName(const QString& host) {
  QString name = host.toLower();
  if (name.endsWith(u'.')) name.chop(1);
  if (name.endsWith(u".local")) name.chop(6);
  if (name.isEmpty()) return false;
  for (const QString& own : {QSysInfo::machineHostName(), QHostInfo::localHostName()}) {
    if (!own.isEmpty() && name == own.toLower()) return true;
  }
  return false;
}

bool HttpClient::RedirectAllowed(const QUrl& from, const QUrl& to) {
  if (!IsWebAddress(to)) return false;
  const QString fromScheme = from.scheme().toLower(), toScheme = to.scheme().toLower();
  if (fromScheme == u"https" && toScheme != u"https") return false;
  if (SameServer(from, to)) return true;
  if (IsLocalHost(to.host())) return false;
  return PortOf(to) == DefaultPort(to) || PortOf(to) == PortOf(from);
}

// A redirect is followed here rather than by Qt, so that each one is judged before anything is sent
// to where it points (Qt's own "user verified" policy loses its way after the second redirect).
bool HttpClient::FollowRedirect() {
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
  const QByteArray location = reply_->rawHeader("Location");
  if (!redirect || location.isEmpty()) return false;
  if (++redirects_ > kMaxRedirects) {
    Fail(HttpReply::Error::Network, QStringLiteral("More than %1 redirects").arg(kMaxRedirects));
    return true;
  }
  const QUrl to = at_.resolved(QUrl::fromEncoded(location.trimmed()));
  if (!RedirectAllowed(at_, to)) {
    Fail(HttpReply::Error::Network, QStringLiteral("Redirect to %1 refused").arg(to.toDisplayString()));
    return true;
  }
  // Another server is judged by where it resolves, for the rest of this GET.
  if (!SameServer(at_, to)) judgeWhereResolves_ = true;
  DropReply();
  // What the redirect's own body left is not part of the answer, but it was taken in all the same:
  // a chain of redirects with large bodies is bounded as one body is.
  body_.clear();
  receivedBefore_ = received_;
  if (file_ && !(file_->resize(0) && file_->seek(0))) {
    Fail(HttpReply::Error::File, QStringLiteral("Cannot write %1").arg(filePath_));
    return true;
  }
  Send(to);
  return true;
}

void HttpClient::Get(const QUrl& url) { Start(url, QString(), QUrl()); }

void HttpClient::GetToFile(const QUrl& url, const QString& filePath) { Start(url, filePath, QUrl()); }

void HttpClient::Get(const QUrl& url, const QUrl& namedBy) { Start(url, QString(), namedBy); }

void HttpClient::GetToFile(const QUrl& url, const QString& filePath, const QUrl& namedBy) {
  Start(url, filePath, namedBy);
}

void HttpClient::Start(const QUrl& url, const QString& filePath, const QUrl& namedBy) {
  Close();
  if (!IsWebAddress(url)) {
    FailLater(url, HttpReply::Error::BadAddress, QStringLiteral("Not an http or https address"));
    return;
  }
  const bool fromReply = !namedBy.isEmpty();
  if (fromReply && !RedirectAllowed(namedBy, url)) {
    FailLater(url, HttpReply::Error::BadAddress,
              QStringLiteral("%1, named by %2, refused").arg(url.toDisplayString(), namedBy.toDisplayString()));
    return;
  }
  judgeWhereResolves_ = fromReply && !SameServer(namedBy, url);
  if (judgeWhereResolves_ && IsThisMachinesName(url.host())) {
    FailLater(url, HttpReply::Error::BadAddress,
              QStringLiteral("%1 refused: it names this machine").arg(url.toDisplayString()));
    return;
  }
  filePath_ = filePath;
  if (!filePath.isEmpty()) {
    file_ = std::make_unique<QFile>(filePath);
    QFile::remove(filePath);  // a file left by someone else keeps its permissions otherwise
    // Made anew (NewOnly): a link or file put at the name since the removal is never written through.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      file_.reset();
      FailLater(url, HttpReply::Error::File, QStringLiteral("Cannot write %1").arg(filePath));
      return;
    }
  }
  redirects_ = 0;
  Send(url);
  deadlineTimer_->start(DeadlineMs());  // for the whole GET, redirects included
}

void HttpClient::Send(const QUrl& url) {
  at_ = url;
  if (!judgeWhereResolves_) {
    SendNow(url);
    return;
  }
  // (Start has refused this machine's name already; here it comes from a redirect.)
  if (IsThisMachinesName(url.host())) {
    Fail(HttpReply::Error::BadAddress, QStringLiteral("%1 refused: it names this machine").arg(url.toDisplayString()));
    return;
  }
  // Resolved here and judged before anything is sent; the framework then finds the name in the
  // cache this lookup filled.
  resolving_ = true;
  const quint64 generation = generation_;
  const int id = QHostInfo::lookupHost(url.host(), this, [this, generation, url](const QHostInfo& info) {
    if (generation != generation_) return;  // closed or replaced meanwhile
    resolving_ = false;
    lookupId_ = -1;
    OnResolved(url, info);
  });
  if (resolving_) lookupId_ = id;
  idleTimer_->start(timeoutMs_);
}

void HttpClient::OnResolved(const QUrl& url, const QHostInfo& info) {
  if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
    Fail(HttpReply::Error::Network, QStringLiteral("%1 cannot be found: %2").arg(url.host(), info.errorString()));
    return;
  }
  const QList<Network> own = ThisMachinesNetworks();
  for (const QHostAddress& address : info.addresses()) {
    if (!ReachableFromReply(address, own)) {
      Fail(HttpReply::Error::BadAddress, QStringLiteral("%1 refused: it leads to %2, on this machine or its network")
                                             .arg(url.toDisplayString(), address.toString()));
      return;
    }
  }
  SendNow(url);
}

void HttpClient::SendNow(const QUrl& url) {
  QNetworkRequest request(url);
  for (const auto& [name, value] : requestHeaders_) request.setRawHeader(name, value);
  // Redirects come back as replies of their own (FollowRedirect).
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  reply_ = manager_->get(request);
  reply_->setReadBufferSize(maxBodyBytes_ < kHttpReadAheadBytes ? std::max<qint64>(maxBodyBytes_, 0) + 1
                                                                : kHttpReadAheadBytes);
  connect(reply_, &QNetworkReply::readyRead, this, &HttpClient::OnReadyRead);
  connect(reply_, &QNetworkReply::downloadProgress, this, &HttpClient::OnProgress);
  connect(reply_, &QNetworkReply::finished, this, &HttpClient::OnFinished);
  idleTimer_->start(timeoutMs_);
}

// A failure found before any transfer starts still arrives as a signal, after the caller's Get has
// returned, so every caller handles every outcome in one place.
void HttpClient::FailLater(const QUrl& url, HttpReply::Error error, const QString& text) {
  pendingFailure_ = true;
  const quint64 generation = generation_;
  QTimer::singleShot(0, this, [this, generation, url, error, text] {
    if (generation != generation_) return;  // closed or replaced meanwhile
    pendingFailure_ = false;
    HttpReply result;
    result.url = url;
    result.error = error;
    result.errorText = text;
    emit Finished(result);
  });
}

void HttpClient::OnReadyRead() {
  if (!reply_) return;
  const QByteArray data = reply_->readAll();
  received_ += data.size();
  if (received_ > maxBodyBytes_) {
    Fail(HttpReply::Error::TooLarge, QStringLiteral("Reply larger than %1 bytes").arg(maxBodyBytes_));
    return;
  }
  idleTimer_->start(timeoutMs_);
  if (!file_) {
    body_ += data;
  } else if (file_->write(data) != data.size()) {
    Fail(HttpReply::Error::File, QStringLiteral("Cannot write %1").arg(filePath_));
  }
}

void HttpClient::OnProgress(qint64 received, qint64 total) {
  if (!reply_) return;
  // Said as the bytes arrive, before they are read: a body past the limit ends here.
  if (receivedBefore_ + total > maxBodyBytes_ || receivedBefore_ + received > maxBodyBytes_) {
    Fail(HttpReply::Error::TooLarge, QStringLiteral("Reply larger than %1 bytes").arg(maxBodyBytes_));
    return;
  }
  // Qt reports the received count as the total once the body is complete; an unannounced length
  // stays unannounced.
  const bool announced = reply_->hasRawHeader("Content-Length");
  emit Progress(received, announced ? std::max<qint64>(total, 0) : 0);
}

void HttpClient::OnFinished() {
  if (!reply_) return;
  OnReadyRead();        // whatever is still buffered
  if (!reply_) return;  // that read failed the transfer
  if (reply_->error() == QNetworkReply::NoError && FollowRedirect()) return;
  HttpReply result;
  result.url = reply_->url();
  result.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.headers = reply_->rawHeaderPairs();
  // An HTTP error status still delivers its body; only a broken transfer is a failure here.
  const QNetworkReply::NetworkError error = reply_->error();
  // (Qt reports 4xx and 5xx statuses as content and server errors, 201-299 and 401-499.)
  const bool statusError = (error >= 201 && error <= 299) || (error >= 401 && error <= 499);
  const bool transferBroken = error != QNetworkReply::NoError && !statusError;
  if (transferBroken || result.status == 0) {
    Fail(HttpReply::Error::Network, reply_->errorString());
    return;
  }
  if (file_) {
    file_->close();
    if (file_->error() != QFileDevice::NoError) {
      Fail(HttpReply::Error::File, QStringLiteral("Cannot write %1").arg(filePath_));
      return;
    }
    result.file = filePath_;
  } else {
    result.body = body_;
  }
  file_.reset();
  Complete(std::move(result));
}

void HttpClient::Fail(HttpReply::Error error, const QString& text) {
  HttpReply result;
  result.url = reply_ ? reply_->url() : at_;
  result.status = reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
  result.error = error;
  result.errorText = text;
  if (file_) {
    file_->close();
    file_->remove();
    file_.reset();
  }
  Complete(std::move(result));
}

// The transfer is taken down before the signal goes out, so a handler may Close or Get again.
void HttpClient::Complete(HttpReply result) {
  result.received = received_;
  Drop();
  emit Finished(result);
}

void HttpClient::Close() {
  if (file_) {
    file_->close();
    file_->remove();
    file_.reset();
  }
  Drop();
}

void HttpClient::DropReply() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  disconnect(reply, nullptr, this, nullptr);
  reply->abort();
  reply->deleteLater();
}

void HttpClient::Drop() {
  ++generation_;
  pendingFailure_ = false;
  if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
  lookupId_ = -1;
  resolving_ = false;
  idleTimer_->stop();
  deadlineTimer_->stop();
  DropReply();
  file_.reset();
  body_.clear();
  received_ = 0;
  receivedBefore_ = 0;
  filePath_.clear();
}

#include "moc_HttpClient.cpp"
