#pragma once
#include <QObject>
#include <QString>

#include "kiosk/SuicideDialogButton.h"

class winSuicideDialog;

// A question with up to three buttons that answers itself: 61 seconds after Show, unanswered, its
// window presses Cancel, or the action button when Cancel is hidden. Show returns at once and opens
// a new window at every call; each window reports its answer once through Action.
class SuicideDialog : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Message MEMBER Message)
  Q_PROPERTY(QString Explanation MEMBER Explanation)

 public:
  explicit SuicideDialog(QObject* parent = nullptr);

  QString Message;                      // the question; bold when there is an explanation
  QString Explanation;                  // smaller text under it; empty: none
  SuicideDialogButton ActionButton;     // "OK", shown, default and cancel roles
  SuicideDialogButton AlternateAction;  // "Alternate", hidden, at the left
  SuicideDialogButton CancelButton;     // "Cancel", hidden, cancel role

  // Opens a new window for the question as it stands now and returns without waiting.
  virtual void Show();
  // True from Show until an answer is reported.
  bool IsShown() const { return bIsShown; }
  // A window's report of its answer: clears the shown flag, then raises Action.
  void CallAction(SuicideDialogButton* button, winSuicideDialog* window);

 Q_SIGNALS:
  void Action(SuicideDialogButton* button);

 private:
  bool bIsShown = false;
};
