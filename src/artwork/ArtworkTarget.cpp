#include "artwork/ArtworkTarget.h"

namespace AlbumArt {

namespace {

// Stands in while no window is there: before the first is built, and during the quit, when a
// download may still end.
class NoArtworkTarget final : public ArtworkTarget {
 public:
  // Null, so an object parented to it would have no owner to delete it.
  QObject* LookupOwner() override { return nullptr; }
  const PendingTrack& Track() const override { return track_; }
  qint64 TrackKind() const override { return 0; }
  bool isRadioParadise() const override { return false; }
  bool isSmoothJazz() const override { return false; }
  bool isSmoothLounge() const override { return false; }
  bool isGoGirl() const override { return false; }
  void SetProgress(double) override {}
  void SetArtTemp(const QFileInfo&) override {}
  void SetArtFile(const QFileInfo&) override {}
  void PullArtworkSoon() override {}
  void SetShopFields(const QString&, const QString&) override {}
  void SetStoreFields(const QString&, const QString&) override {}
  void SetNames(const QString&, const QString&, const QString&) override {}
  void SetupForStoreTrackTime() override {}
  void RefreshShownTrack() override {}

 private:
  PendingTrack track_;
};

ArtworkTarget* gTarget = nullptr;

}  // namespace

ArtworkTarget& Target() {
  // Built on the first call without a target; its track stays empty, since the setters store
  // nothing.
  static NoArtworkTarget none;
  return gTarget ? *gTarget : none;
}

bool HasTarget() { return gTarget != nullptr; }

void SetTarget(ArtworkTarget* target) { gTarget = target; }

void DropTarget(const ArtworkTarget* target) {
  // If window B was set after A, A's late drop compares unequal and leaves B in place.
  if (gTarget == target) gTarget = nullptr;
}

}  // namespace AlbumArt
