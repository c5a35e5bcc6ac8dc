#pragma once
#include "platform/VarnoliteWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class cLogoCanvas;

// The small modal dialog in which the user empties chosen caches by hand: the artwork collected,
// the radio listings and the stored replies of library queries. "Empty" clears the checked ones,
// artwork first, then radio, then queries, and closes; "Cancel" (or Escape) closes. At most one
// exists at a time; nothing of it is kept, so the boxes start unchecked at every opening. Each
// cache's owner deletes only the files that exist and never fails:
// - artwork: AlbumArt.ClearAllArt (every cache-folder file whose name contains ".jpg", any letter
//   case, then "amazon.db" and "amazon.dbz", the web-shop result list reloaded empty), then
//   ITunesArtModule.cacheClear (the picture of every store-artwork item and "iTMSart.dbz");
// - radio: RadioManager.ClearCache(true) (the listings in memory and "radio.db", "radio.dbz");
// - queries: BrowserCache.ClearCache ("itunes.db" and "itunes.dbz", the cache reloaded empty).
class winClearCaches : public VarnoliteWindow {
  Q_OBJECT
 public:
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
