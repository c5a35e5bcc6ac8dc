#pragma once
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class FileDropCanvas;
class Graphics;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class cLogoCanvas;

// The small dialog that exports the radio favourites and the tunemarks to one exchange file, or
// merges them back from such files, chosen in a file dialog or dropped on its drop area. It is put
// into one mode when it opens and keeps it; at most one exists at a time, and a closed one is gone.
// It reads and merges the lists through their owners (RadioManager, TunemarkManager), and an
// import refreshes an opened browser's list.
class winImportExport : public QWidget {
  Q_OBJECT
 public:
  // The open window, or a new hidden one in its design state.
  static winImportExport* Instance();
  static bool HasInstance();
  // The menu commands: a new window put into its mode and shown; an open one is only raised, as
  // it is (its texts have already been filled in for its mode).
  static void Show(bool forExport);

  ~winImportExport() override;

  QPushButton* btnOK() const { return btnOK_; }
  QPushButton* btnCancel() const { return btnCancel_; }
  cLogoCanvas* logo1() const { return logo1_; }
  QLabel* stMessage() const { return stMessage_; }
  QLabel* stExplain() const { return stExplain_; }
  QCheckBox* chkTunemarks() const { return chkTunemarks_; }
  QCheckBox* chkRadioFav() const { return chkRadioFav_; }
  QWidget* chase() const { return chase_; }
  FileDropCanvas* cDrop() const { return cDrop_; }
  QProgressBar* prog() const { return prog_; }
  bool bIsImport() const { return bIsImport_; }

  void btnOK_Action();
  void btnCancel_Action();
  void chkTunemarks_Action();
  void chkRadioFav_Action();
  void cDrop_Paint(Graphics& g);
  void cDrop_DropObject(const QList<QUrl>& entries);
  void SetupForImport();
  void SetupForExport();
  void CheckOKenabled();
  // An empty path does nothing.
  void DoImport(const QString& file, bool bBatch);
  void DoExport(const QString& file);

  // The drop area's text for an area `width` wide, where `widthOf` measures a text as drawn.
  static QString DropAreaText(int width, const std::function<double(const QString&)>& widthOf);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  winImportExport();
  void ApplyResultLayout();
  void PlaceDropArea(int left);
  // The result dialog of an import; true when the user asked to import more.
  bool AskImportMore(const QString& message);

  QPushButton* btnOK_;
  QPushButton* btnCancel_;
  cLogoCanvas* logo1_;
  QLabel* stMessage_;
  QLabel* stExplain_;
  QCheckBox* chkTunemarks_;
  QCheckBox* chkRadioFav_;
  QWidget* chase_;
  FileDropCanvas* cDrop_;
  QProgressBar* prog_;
  bool bIsImport_ = false;
  bool closed_ = false;  // closed, and only waiting to be deleted
  // A file is being read and merged on a worker thread: the window stays until its result is in.
  bool importing_ = false;
  // Entries the files of one dropped batch brought beyond the import limit.
  qsizetype refusedInBatch_ = 0;
  // Files of the running drop batch that were damaged or no exports.
  qsizetype damagedInBatch_ = 0;
};
