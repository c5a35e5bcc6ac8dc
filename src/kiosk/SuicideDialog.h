#pragma once
#include <QObject>
#include <QString>

#include "kiosk/SuicideDialogButton.h"

// A confirmation dialog that closes itself after a count-down; Action reports the button that
// ended it.
class SuicideDialog : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Message MEMBER Message)
  Q_PROPERTY(QString Explanation MEMBER Explanation)

 public:
  explicit SuicideDialog(QObject* parent = nullptr) : QObject(parent) {}

  QString Message;
  QString Explanation;
  SuicideDialogButton ActionButton;
  SuicideDialogButton AlternateAction;
  SuicideDialogButton CancelButton;

 Q_SIGNALS:
  void Action(SuicideDialogButton* button);
};
