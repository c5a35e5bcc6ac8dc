#pragma once
#include <QWidget>
#include <functional>

class HTMLField;
class QLabel;
class QPushButton;
class cLogoCanvas;

// The small dialog that shows where the update check stands: checking (a spinning wheel), a newer
// version with its release notes and an Update button, no update, or a failed check. At most one
// exists; a closed one is gone and the next use starts from the design.
class winUpdate : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDesignHeight = 148;
  static constexpr int kNotesHeight = 340;

  // The open window, or a new hidden one that has run its open handler.
  static winUpdate* Instance();
  static bool HasInstance();

  ~winUpdate() override;

  void NewUpdate();
  void NoUpdate(bool error);
  void btnOK_Action();
  void btnCancel_Action();

  bool bOKisUpdate() const { return bOKisUpdate_; }
  QWidget* cFooter() const { return cFooter_; }
  QPushButton* btnOK() const { return btnOK_; }
  QPushButton* btnCancel() const { return btnCancel_; }
  QWidget* chase() const { return chase_; }
  QLabel* stMessage() const { return stMessage_; }
  cLogoCanvas* cIcon1() const { return cIcon1_; }
  QLabel* stExplaination() const { return stExplaination_; }
  HTMLField* editNotes() const { return editNotes_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  winUpdate();
  void Event_Open();
  void Event_Close();

  bool bOKisUpdate_ = false;
  bool closed_ = false;
  QWidget* cFooter_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QWidget* chase_ = nullptr;
  QLabel* stMessage_ = nullptr;
  cLogoCanvas* cIcon1_ = nullptr;
  QLabel* stExplaination_ = nullptr;
  HTMLField* editNotes_ = nullptr;
};
