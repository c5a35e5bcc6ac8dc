/*
 * Carries out a tunemark command chosen from a menu when its timer fires, first showing a message
 * or a question where the command has one. The timer's Action signal leads to Event_Action, which
 * marks the timer as running, lets DoMenuAction match the command word and call TunemarkManager,
 * and then disposes of the timer. A newer choice can take over the shared
 * TunemarkManager::tmrMenuItem while a dialog is open, so that pointer need not name this timer
 * when the command ends.
 */
#include "tunemarks/TunemarkMenuItemTimer.h"

#include "core/Preferences.h"
#include "platform/Dialogs.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarksPane.h"

namespace {

Dialogs::Question Dialog(const QString& message, const QString& explanation) {
  Dialogs::Question question;
  question.message = message;
  question.explanation = explanation;
  question.sheetOf = TunemarksPane::DialogParent();  // a box of its own without a window
  return question;
}

void Explain() {
  Dialogs::Question question = Dialog(
      QStringLiteral("Tunemarks let you keep a record of songs you like, for later purchase or reference."),
      QStringLiteral("Tunemarks are most useful when listening to internet radio, but can be used for any media."));
  question.buttons = {QStringLiteral("OK")};
  question.cancelIndex = 0;
  Dialogs::Ask(question);
}

// A destructive list command asks first; Return chooses neither button, only a click on the
// action button goes ahead.
bool Confirm(const QString& message, const QString& explanation, const QString& action) {
  Dialogs::Question question = Dialog(message, explanation);
  question.buttons = {action, QStringLiteral("Cancel")};
  question.cancelIndex = 1;
  question.defaultIndex = -1;
  // Index 0 is the action button, so Cancel, at 1, and whatever else Ask may answer count as a
  // refusal.
  return Dialogs::Ask(question) == 0;
}

}  // namespace

TunemarkMenuItemTimer::TunemarkMenuItemTimer(QObject* parent) : Timer(parent) {
  connect(this, &Timer::Action, this, [this] { Event_Action(); });
}

void TunemarkMenuItemTimer::Event_Action() {
  running_ = true;
  DoMenuAction();
  // A choice made during this command's dialog has already put its own timer here; clearing the
  // pointer unchecked would lose track of that one.
  if (TunemarkManager::tmrMenuItem == this) TunemarkManager::tmrMenuItem = nullptr;
  Tag = QVariant();
  // Deletion waits for the event loop because this code still runs inside the timer's own Action
  // signal.
  deleteLater();
}

void TunemarkMenuItemTimer::DoMenuAction() {
  const auto is = [this](const char* word) { return Type.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
  // Commands that name no entry carry an empty QVariant, which reads as 0; their branches ignore
  // the id.
  const qint64 id = Tag.toLongLong();
  if (is("add")) {
    TunemarkManager::AddTunemarkFromRecent(id);
  } else if (is("add_current")) {
    TunemarkManager::AddTunemark();
  } else if (is("explain")) {
    Explain();
  } else if (is("remove")) {
    TunemarkManager::RemoveTunemark(id);
  } else if (is("remove_recent")) {
    TunemarkManager::RemoveRecent(id);
  } else if (is("clear_all")) {
    if (Confirm(QStringLiteral("Are you sure you want to delete all Tunemarks?"),
                QStringLiteral("This operation can not be undone."), QStringLiteral("Delete All"))) {
      TunemarkManager::RemoveAll();
    }
  } else if (is("clear_all_recent")) {
    if (Confirm(QStringLiteral("Are you sure you want to forget all recent songs?"),
                QStringLiteral("This operation can not be undone. This will not affect your Tunemarks."),
                QStringLiteral("Clear All"))) {
      TunemarkManager::RemoveAllRecent();
    }
  }
  // The lists the user just changed reach the settings file soon, not only at quit.
  if (!is("explain")) Preferences::SaveSoon();
}
