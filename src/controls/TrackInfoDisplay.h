#pragma once
#include <functional>

#include "controls/cDisplayCanvas.h"
#include "platform/Picture.h"

// The now-playing view: the artwork and the information lines, some of them links.
class TrackInfoDisplay : public cDisplayCanvas {
  Q_OBJECT
  // While True the view reuses its rendered artwork instead of rendering it again at a new size.
  Q_PROPERTY(bool FastResize READ FastResize WRITE SetFastResize)
  // While True the fourth line is not drawn (nor clickable) when it carries a link address.
  Q_PROPERTY(bool HideWebsite READ HideWebsite WRITE SetHideWebsite)
  Q_PROPERTY(QString TextFont READ TextFont WRITE SetTextFont)
  // 0 or 1: which side the artwork and the text take.
  Q_PROPERTY(int TextAlign READ TextAlign WRITE SetTextAlign)

 public:
  explicit TrackInfoDisplay(QWidget* parent = nullptr);

  bool FastResize() const { return fastResize_; }
  void SetFastResize(bool on) { fastResize_ = on; }
  bool HideWebsite() const { return hideWebsite_; }
  void SetHideWebsite(bool on) { hideWebsite_ = on; }
  QString TextFont() const { return textFont_; }
  void SetTextFont(const QString& font) { textFont_ = font; }
  int TextAlign() const { return textAlign_; }
  void SetTextAlign(int align) { textAlign_ = align; }

  // The four information lines (0 to 3) and their link addresses; a line out of range reads empty
  // and ignores writes.
  QString Text(int line) const { return InRange(line) ? lines_[line] : QString(); }
  void SetText(int line, const QString& text) {
    if (InRange(line) && lines_[line] != text) {
      lines_[line] = text;
      update();
    }
  }
  QString TextURL(int line) const { return InRange(line) ? urls_[line] : QString(); }
  void SetTextURL(int line, const QString& url) {
    if (InRange(line)) urls_[line] = url;
  }

  // The artwork last given to the view; null when none has been set.
  PicturePtr Image() const { return image_; }
  void SetImage(PicturePtr picture) { image_ = std::move(picture); }
  // Drops the pictures made in the theme's colours, so the next drawing makes them anew.
  void ClearCache();

  // The browser's placeholder for a track without artwork, made from the given picture in the
  // current theme's look, a new picture on every call. Installed by the application; unset, the
  // placeholder is a copy of the given picture.
  static inline std::function<PicturePtr(const PicturePtr&)> RenderNoArtImage;

 Q_SIGNALS:
  // Raised at every repaint right after the view has drawn its buffered picture into g.
  void PaintPostBuffer(Graphics& g);
  // The user's own placeholder picture was loaded from its file just now: the window's artwork
  // loader should put the placeholder up again rather than take it as unchanged.
  void CustomArtLoaded();

 public:
  // A press over an information line: its index, text and link address. True ends the press;
  // unset it answers False.
  std::function<bool(int line, const QString& text, const QString& url)> OpenLink;

 protected:
  void PaintArea(Graphics& g, const QRect& area) override;

 private:
  static bool InRange(int line) { return line >= 0 && line < 4; }
  QString lines_[4];
  QString urls_[4];

  friend struct TrackInfoDisplayTestAccess;

  // The picture as shown in the artwork's place: `source` scaled down to `greatestWidth` pixels
  // (below 0: no limit) with its fading mirrored band; none for none. May replace pGradientCache.
  PicturePtr RenderArt(const PicturePtr& source, int greatestWidth);
  // The placeholder for a track without artwork: the user's own picture when the settings name
  // one that opens, else the generic placeholder in the current theme's look.
  PicturePtr GetGenericAlbumArt();

  // The fading layer over the mirrored band, as high as the highest band since ClearCache.
  PicturePtr pGradientCache;
  // The user's placeholder as loaded from `sCustomArtRefCache`; none when it did not open.
  PicturePtr pCustomArtCache;
  QString sCustomArtRefCache;

  bool fastResize_ = false;
  bool hideWebsite_ = false;
  QString textFont_;
  int textAlign_ = 0;
  PicturePtr image_;
};
