#pragma once
#include <QDialog>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/TrackInfo.h"

class cLogoCanvas;
class HttpClient;
class ProgressWheel;
class QComboBox;
class QLabel;
class QPushButton;
struct HttpReply;
class Timer;

// The share window: the user picks a service and a store, and the window finds the song's link
// (searching the music store, or building the web shop's address), has it shortened for Twitter,
// then opens the service's share page (or copies the link) and closes. One window at a time; it
// lives from its opening to its closing, and closing it drops any request still outstanding.
class winShare : public QDialog {
  Q_OBJECT
 public:
  // The open window, made (and its rows filled) when none is open.
  static winShare* Instance();
  static bool HasInstance();
  // The time-out of the window made next (20 s by design); tests shorten it.
  static int& TimeoutMs();

  // The song to share; null leaves the window as it is.
  void SetTrackInfo(const TrackInfo* song);

  // A one-character setting is an old numeric code: its name now ("0" to "5", "0" and "1");
  // any other value is left as it is.
  static QString ConvertedService(const QString& value);
  static QString ConvertedStore(const QString& value);
  // What the music store is searched for: the cleaned title and artist, or without a title the
  // cleaned artist and album.
  static QString StoreSearchTerm(const TrackInfo& song);

  // The controls, named as designed.
  QPushButton* btnShare() const { return btnShare_; }
  QPushButton* btnCancel() const { return btnCancel_; }
  cLogoCanvas* cLogo() const { return cLogo_; }
  ProgressWheel* chase() const { return chase_; }
  QLabel* stPrep() const { return stPrep_; }
  Timer* tmrTimeout() const { return tmrTimeout_; }
  HttpClient* sckShort() const { return sckShort_; }
  HttpClient* sckiTMS() const { return sckiTMS_; }
  QPushButton* btnClipboard() const { return btnClipboard_; }
  QLabel* StaticText4() const { return staticText4_; }
  QLabel* StaticText5() const { return staticText5_; }
  QLabel* stHeader() const { return stHeader_; }
  QComboBox* popService() const { return popService_; }
  QComboBox* popStore() const { return popStore_; }

  void btnShare_Action();
  void btnCancel_Action();
  void btnClipboard_Action();
  void popService_Change();
  void popStore_Change();
  void tmrTimeout_Action();
  void sckShort_PageReceived(const HttpReply& reply);
  void sckiTMS_PageReceived(const HttpReply& reply);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  winShare();
  void Layout();
  void CreateControls();
  void Event_Open();
  void ConvertPrefs();
  void GenerateContent();
  bool GetShortURL();
  void DoShare();
  void ShowPreparing();
  void SetWaiting(bool waiting);
  // A shortening that failed ends the wait: the share is not made, the buttons work again and the
  // next press asks the shortener anew.
  void ShortFailed(const QString& message);
  void CloseWindow();
  // The store's reply has been read: its entry for the song (empty when none fits), and the
  // content goes on with the link found or the store's search.
  void StoreEntryRead(const QJsonObject& entry);
  // A reply still being read is let go: its entry changes nothing.
  void DropStoreReading();

  cLogoCanvas* cLogo_ = nullptr;
  QLabel* stHeader_ = nullptr;
  QLabel* staticText4_ = nullptr;
  QComboBox* popService_ = nullptr;
  QLabel* staticText5_ = nullptr;
  QComboBox* popStore_ = nullptr;
  ProgressWheel* chase_ = nullptr;
  QLabel* stPrep_ = nullptr;
  QPushButton* btnClipboard_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QPushButton* btnShare_ = nullptr;
  Timer* tmrTimeout_ = nullptr;
  HttpClient* sckShort_ = nullptr;
  HttpClient* sckiTMS_ = nullptr;

  std::optional<TrackInfo> tInfo;
  QString sSelectedService;
  QString sSelectedStore;
  bool bDoingShare = false;
  bool bSharingToClipboard = false;
  QString siTMSURL;
  bool bDidiTMSLookup = false;
  QString sITMSimageURL;
  QString sStoreURL;
  QString sShortStoreURL;
  QString sImageURL;
  QStringList sURLtoShort;
  QStringList sURLshorted;
  bool closed_ = false;
  // The store's reply is being read on a worker, and which reading is the current one.
  bool readingStore_ = false;
  quint64 storeReading_ = 0;
};
