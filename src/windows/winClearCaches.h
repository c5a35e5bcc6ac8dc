#pragma once
#include <functional>

#include "platform/Hook.h"
#include "platform/VarnoliteWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class cLogoCanvas;

// The small modal dialog in which the user empties chosen caches by hand: the artwork collected,
// the radio listings and the stored replies of library queries. "Empty" clears the checked ones,
// artwork first, then radio, then queries, and closes; "Cancel" (or Escape) closes. At most one
// exists at a time; nothing of it is kept, so the boxes start unchecked at every opening.
class winClearCaches : public VarnoliteWindow {
  Q_OBJECT
 public:
  // What "Empty" calls, one per cache owner, in this order; the application installs them at
  // start-up (the group "winClearCaches::Clearers()" holds them). The owners live in the features
  // layer too: these are to become direct calls once the tests empty real caches. Each deletes only
  // the files that exist and never fails.
  struct CacheClearers {
    // AlbumArt.ClearAllArt: every cache-folder file whose name contains ".jpg" (any letter case),
    // then "amazon.db" and "amazon.dbz", and the web-shop result list reloaded empty.
    Hook<void()> ClearAllArt{"ClearAllArt"};
    // ITunesArtModule.cacheClear: the picture of every store-artwork item and "iTMSart.dbz"; the
    // list marked as not loaded.
    Hook<void()> ITunesArtCacheClear{"ITunesArtCacheClear"};
    // RadioManager.ClearCache(true): the listings in memory emptied and marked not loaded, and
    // "radio.db" and "radio.dbz" deleted.
    Hook<void(bool)> RadioClearCache{"RadioClearCache"};
    // BrowserCache.ClearCache: "itunes.db" and "itunes.dbz" deleted and the cache reloaded empty.
    Hook<void()> BrowserCacheClear{"BrowserCacheClear"};
  };
  static CacheClearers& Clearers();

  // The open dialog, or a new one, shown at once (application-modal).
  static winClearCaches* Instance();
  static bool HasInstance();

  ~winClearCaches() override;

  cLogoCanvas* logo() const { return logo_; }
  QLabel* StaticText1() const { return staticText1_; }
  QLabel* StaticText2() const { return staticText2_; }
  QCheckBox* chkArt() const { return chkArt_; }
  QCheckBox* chkRad() const { return chkRad_; }
  QCheckBox* chkSearches() const { return chkSearches_; }
  QWidget* chase() const { return chase_; }
  QPushButton* btnCancel() const { return btnCancel_; }
  QPushButton* btnOK() const { return btnOK_; }

  void btnOK_Action();
  void btnCancel_Action();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  winClearCaches();

  cLogoCanvas* logo_;
  QLabel* staticText1_;
  QLabel* staticText2_;
  QCheckBox* chkArt_;
  QCheckBox* chkRad_;
  QCheckBox* chkSearches_;
  QWidget* chase_;
  QPushButton* btnCancel_;
  QPushButton* btnOK_;
  bool closed_ = false;  // closed, and only waiting to be deleted
};
