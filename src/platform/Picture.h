#pragma once
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "platform/Color.h"

class Graphics;
class Picture;
// Pictures are shared handles: code that caches a picture hands out the very same object, and
// a null handle stands for "no picture".
using PicturePtr = std::shared_ptr<Picture>;

// A rectangle of pixels in one of the program's two kinds:
// - opaque 32-bit: starts white; its transparency, when it needs any, is a grey mask picture of the
//   same size, made all black (opaque) on first request; white in the mask is fully transparent;
// - alpha channel: starts fully transparent and carries an alpha value per pixel.
// An image set is a picture sized in points that holds a normal and a double-density copy.
class Picture : public std::enable_shared_from_this<Picture> {
 public:
  // Larger pictures are refused: they come only from damaged input or arithmetic gone wrong.
  static constexpr int kMaxSide = 32768;
  static constexpr qint64 kMaxPixels = qint64(1) << 27;

  // Each returns no picture when the size is zero, negative or beyond the limits above, or when
  // memory for it cannot be had.
  static PicturePtr Create(int width, int height);
  static PicturePtr CreateAlpha(int width, int height);
  // An alpha picture when the image has an alpha channel, else an opaque one.
  static PicturePtr FromImage(const QImage& image);
  static PicturePtr Load(const QString& path);
  static PicturePtr Decode(const QByteArray& bytes);
  static PicturePtr CreateImageSet(int widthPoints, int heightPoints, PicturePtr normal, PicturePtr twice);

  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Sizes in pixels (in points for an image set).
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HasAlphaChannel() const { return alpha_; }

  // The pixel multiple the picture was made for (its image's device pixel ratio): a picture of
  // w x h pixels at multiple m is w/m x h/m view units. Its surface draws in view units, and
  // drawn at its own size it covers its view units; source rectangles, pixel access and the
  // picture effects work on its pixels whatever the multiple, and make untagged pictures.
  // 1 unless set; pictures made from images start at 1.
  int PixelRatio() const;
  void SetPixelRatio(int multiple);
  double ViewWidth() const { return double(width_) / PixelRatio(); }
  double ViewHeight() const { return double(height_) / PixelRatio(); }

  // The mask of an opaque picture, made all black on first request. Alpha pictures have none.
  PicturePtr Mask();
  bool HasMask() const { return mask_ != nullptr; }
  void SetMask(PicturePtr mask);
  void RemoveMask() { mask_.reset(); }

  // One pixel's colour; reads outside give opaque black, writes outside are ignored.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);

  // The drawing surface of this picture; it keeps its pen, colour and font between calls.
  Graphics& Surface();

  // Raw pixels for scanline work: RGB32 for opaque pictures, ARGB32 (not premultiplied) for
  // alpha pictures. MutableImage marks the picture changed.
  const QImage& Image() const;
  QImage& MutableImage();
  // The picture as it shows, with the mask or alpha applied (premultiplied ARGB); cached.
  QImage Composite() const;
  // Whether the form Composite gives is kept now, and letting it go (it is made again when asked
  // for): a caller that needed it once lets a picture it keeps for long hold its pixels only.
  bool HoldsComposite() const { return !composite_.isNull(); }
  void DropComposite() const { composite_ = QImage(); }
  // Bumps on every change of the pixels; lets callers cache what they derive from a picture.
  quint64 Version() const { return version_; }
  void Touch() { ++version_; }

  bool IsImageSet() const { return !representations_.empty(); }
  const std::vector<PicturePtr>& Representations() const { return representations_; }
  // The representation that best fills `pixelWidth` device pixels (the picture itself if not a set).
  const Picture* BestRepresentation(int pixelWidth) const;

  bool SaveAsPng(const QString& path) const;
  bool SaveAsJpeg(const QString& path, int quality = 90) const;

 private:
  friend class Graphics;  // paints straight into image_
  Picture(QImage image, bool alpha);
  void EndPainting() const;

  QImage image_;
  int width_ = 0;
  int height_ = 0;
  bool alpha_ = false;
  PicturePtr mask_;
  std::unique_ptr<Graphics> graphics_;
  quint64 version_ = 1;
  std::vector<PicturePtr> representations_;

  mutable QImage composite_;
  mutable quint64 compositeVersion_ = 0;
  mutable quint64 compositeMaskVersion_ = 0;
  mutable const Picture* compositeMask_ = nullptr;
};
