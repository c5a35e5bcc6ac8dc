#pragma once
#include <functional>

#include "app/VarnoliteWindow.h"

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
  // What "Empty" calls, one seam per cache owner. The owners set them when they become part of
  // the program; an empty one does nothing.
  struct CacheClearers {
    std::function<void()> ClearAllArt;           // AlbumArt.ClearAllArt
    std::function<void()> ITunesArtCacheClear;   // ITunesArtModule.cacheClear
    std::function<void(bool)> RadioClearCache;   // RadioManager.ClearCache
    std::function<void()> BrowserCacheClear;     // BrowserCache.ClearCache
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
