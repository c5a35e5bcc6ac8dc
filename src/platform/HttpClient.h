#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QFile;
class QHostAddress;
class QHostInfo;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// What one GET ended with. `error` None means the whole body arrived (whatever the status says:
// the caller judges the status); any other value means the transfer failed and there is no body
// and no file.
struct HttpReply {
  enum class Error { None, BadAddress, Network, Timeout, TooLarge, File };
  QUrl url;
  Error error = Error::None;
  int status = 0;  // 0 when no status line was read
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;      // a GET into memory
  qint64 received = 0;  // the body bytes taken in, those of the redirects followed included
  QString file;         // a GET into a file: the file written
  QString errorText;

  bool Transferred() const { return error == Error::None; }
  bool StatusOk() const { return status >= 200 && status <= 299; }
  // A whole 2xx reply: what most callers want.
  bool Ok() const { return Transferred() && StatusOk(); }
  // Every value of a header (name compared without case), joined with ", "; "" when absent.
  QByteArray Header(const QByteArray& name) const;
};

// An asynchronous HTTP(S) GET, into memory or into a file, with progress and one completion.
// Only http and https addresses are fetched; anything else fails (asynchronously, like any other
// failure). A transfer that receives nothing for `TimeoutMs`, or is not whole within `DeadlineMs`
// of its start (a server sending a byte now and then never lets the first happen), fails as a
// time-out; bodies (announced or received) beyond `MaxBodyBytes`, the redirects' bodies counted
// with the answer's, fail as too large as they pass. A GET into a file creates the file
// readable by its owner only and deletes it again when the transfer fails.
//
// Close() may be called at any time, also from inside the client's own signals: it drops the
// transfer and nothing more arrives from it. A new Get closes the previous transfer first.
// All signals arrive on the thread that owns the client.
class HttpClient : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultTimeoutMs = 30'000;
  // The deadline of every client that sets none of its own (tests of slow servers shorten it).
  static inline int DefaultDeadlineMs = 120'000;
  static constexpr qint64 kDefaultMaxBodyBytes = 16 * 1024 * 1024;
  // Redirects followed for one GET; one more fails it.
  static constexpr int kMaxRedirects = 20;

  explicit HttpClient(QObject* parent = nullptr);
  ~HttpClient() override;

  // Request headers sent with every later GET (a header set twice keeps the later value).
  void SetRequestHeader(const QByteArray& name, const QByteArray& value);
  void ClearRequestHeaders();
  void SetTimeoutMs(int ms) { timeoutMs_ = ms; }
  int TimeoutMs() const { return timeoutMs_; }
  // 0: DefaultDeadlineMs.
  void SetDeadlineMs(int ms) { deadlineMs_ = ms; }
  int DeadlineMs() const { return deadlineMs_ > 0 ? deadlineMs_ : DefaultDeadlineMs; }
  void SetMaxBodyBytes(qint64 bytes) { maxBodyBytes_ = bytes; }
  qint64 MaxBodyBytes() const { return maxBodyBytes_; }

  // Starts a GET whose body is collected in memory (HttpReply::body).
  void Get(const QUrl& url);
  // Starts a GET whose body is written to `filePath` (replacing it); HttpReply::file names it.
  void GetToFile(const QUrl& url, const QString& filePath);
  // The same for an address that a reply of `namedBy` gave (a picture named in a store's answer):
  // it fails unless a redirect from `namedBy` could lead there (RedirectAllowed). An address on
  // another server than `namedBy`, and every redirect to another server than the one asked, is
  // resolved before anything is sent, and fails unless all it resolves to is out on the internet
  // (ReachableFromReply); the server the user or the settings named is asked as it is written.
  void Get(const QUrl& url, const QUrl& namedBy);
  void GetToFile(const QUrl& url, const QString& filePath, const QUrl& namedBy);
  // Drops the running transfer, if any: no more signals come from it.
  void Close();
  bool Busy() const { return reply_ != nullptr || pendingFailure_ || resolving_; }

  static bool IsWebAddress(const QUrl& url);
  // Whether a reply from `from` may send the client on to `to`. Within the same server (scheme,
  // host and port) always; elsewhere only to a web address that is no address of this machine or
  // its link (loopback, link-local, "localhost", the unspecified address), on the port `from` used
  // or the scheme's own, and never from https down to http. A server out there must not be able to
  // point the program at a service there, by a redirect or by an address named in its reply's body.
  static bool RedirectAllowed(const QUrl& from, const QUrl& to);
  // A network this machine is on: an address of one of its interfaces and the length of that
  // interface's prefix (-1 when not known: the address alone).
  using Network = QPair<QHostAddress, int>;
  // Whether an address that a host named in a reply resolves to may be asked: none of this machine
  // (loopback, the unspecified address) or of the networks it is on (any address in one of
  // `ownNetworks`, whether private or not), of its link (link-local) or of a private network (10/8,
  // 172.16/12, 192.168/16, 100.64/10, unique-local and site-local IPv6, the local NAT64 prefix), and
  // no multicast or reserved one. An IPv6 address that carries an IPv4 address and leads to it
  // (IPv4-mapped, IPv4-translated, IPv4-compatible, NAT64 64:ff9b::/96, 6to4 2002::/16) is judged
  // as that IPv4 address too.
  static bool ReachableFromReply(const QHostAddress& address, const QList<Network>& ownNetworks);
  // The networks of this machine's interfaces, IPv4 and IPv6, as the system lists them now.
  static QList<Network> ThisMachinesNetworks();
  // Tests hand the interfaces' networks instead of the system's; an empty function restores the
  // system's. Answers the function it replaces.
  using NetworkLister = std::function<QList<Network>()>;
  static NetworkLister SetNetworksForTest(NetworkLister lister);
  // Whether `host` is this machine's own name (with or without ".local" or a final dot).
  static bool IsThisMachinesName(const QString& host);

 signals:
  // Bytes received so far and the length announced (0 when the server announced none).
  void Progress(qint64 received, qint64 total);
  void Finished(const HttpReply& reply);

 private:
  void Start(const QUrl& url, const QString& filePath, const QUrl& namedBy);
  void FailLater(const QUrl& url, HttpReply::Error error, const QString& text);
  // Sends the request, first resolving its host and judging where it leads when the address came
  // from a reply (judgeWhereResolves_).
  void Send(const QUrl& url);
  void SendNow(const QUrl& url);
  void OnResolved(const QUrl& url, const QHostInfo& info);
  // When the finished reply is a redirect: follows it, or fails the transfer; false otherwise.
  bool FollowRedirect();
  void OnReadyRead();
  void OnProgress(qint64 received, qint64 total);
  void OnFinished();
  void Fail(HttpReply::Error error, const QString& text);
  void Complete(HttpReply result);
  void Drop();
  void DropReply();

  QNetworkAccessManager* manager_ = nullptr;
  QTimer* idleTimer_ = nullptr;
  QTimer* deadlineTimer_ = nullptr;
  QList<QPair<QByteArray, QByteArray>> requestHeaders_;
  int timeoutMs_ = kDefaultTimeoutMs;
  int deadlineMs_ = 0;
  qint64 maxBodyBytes_ = kDefaultMaxBodyBytes;

  QNetworkReply* reply_ = nullptr;  // owned; deleted (later) by Drop
  QUrl at_;                         // the address asked now: the first, or the last redirect followed
  int redirects_ = 0;
  bool judgeWhereResolves_ = false;  // the address asked now came from a reply
  bool resolving_ = false;
  int lookupId_ = -1;
  std::unique_ptr<QFile> file_;
  QString filePath_;
  QByteArray body_;
  qint64 received_ = 0;        // of every reply of this GET, redirects included
  qint64 receivedBefore_ = 0;  // of the redirects before the reply under way
  bool pendingFailure_ = false;
  quint64 generation_ = 0;  // a queued failure of an older transfer compares this
};
