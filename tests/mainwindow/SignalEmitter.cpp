/*
 * Reaches a control's events by name, so that a test needs no typed access or arguments of its
 * own. Signals are found through Qt's metaobject and their parameters filled by type name; hooks
 * are plain callable members that Qt can't look up, so they are tried class by class. Both ways
 * report only whether something was raised or asked, and drop what came back.
 */
#include "mainwindow/SignalEmitter.h"

#include <QImage>
#include <QList>
#include <QMetaMethod>
#include <QPainter>
#include <QRect>
#include <memory>
#include <vector>

#include "controls/LargeList.h"
#include "controls/RateControl.h"
#include "controls/TrackInfoDisplay.h"
#include "kiosk/SuicideDialogButton.h"
#include "lyrics/cLyricsView.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

namespace {

// True means the hook was set and has run, not that it answered yes: its answer is discarded.
template <class Hook, class... A>
bool Ask(const Hook& hook, A... args) {
  if (!hook) return false;
  hook(args...);
  return true;
}

}  // namespace

// A cast to a class the control doesn't have gives null and skips that block. A matching class
// with another event name goes on to the later casts and ends at false.
bool CallHookWithDefaults(QObject* control, const QString& event) {
  const QString none;
  if (auto* list = qobject_cast<LargeList*>(control)) {
    if (event == QLatin1String("KeyDown")) return Ask(list->KeyDown, none);
    if (event == QLatin1String("GenericIcon")) return Ask(list->GenericIcon, 0, 0);
  }
  if (auto* view = qobject_cast<TrackInfoDisplay*>(control); view && event == QLatin1String("OpenLink"))
    return Ask(view->OpenLink, 0, none, none);
  if (auto* rating = qobject_cast<RateControl*>(control); rating && event == QLatin1String("AllowChange"))
    return Ask(rating->AllowChange);
  if (auto* lyrics = qobject_cast<cLyricsView*>(control)) {
    if (event == QLatin1String("DropText")) return Ask(lyrics->DropText);
    if (event == QLatin1String("PreventButton")) return Ask(lyrics->PreventButton, none);
    if (event == QLatin1String("PreventEdit")) return Ask(lyrics->PreventEdit);
  }
  if (auto* field = qobject_cast<TextField*>(control); field && event == QLatin1String("KeyDown"))
    return Ask(field->KeyDown, none);
  if (auto* canvas = qobject_cast<Canvas*>(control)) {
    if (event == QLatin1String("MouseDown")) return Ask(canvas->MouseDown, 0, 0);
    if (event == QLatin1String("KeyDown")) return Ask(canvas->KeyDown, none);
  }
  return false;
}

bool EmitWithDefaults(QObject* control, const QString& event) {
  const QMetaObject* meta = control->metaObject();
  int index = -1;
  // Qt numbers a class's own methods after those of its base, so counting down meets the most
  // derived signal first.
  for (int i = meta->methodCount() - 1; i >= 0 && index < 0; --i) {
    const QMetaMethod m = meta->method(i);
    if (m.methodType() == QMetaMethod::Signal && QString::fromLatin1(m.name()) == event) index = i;
  }
  if (index < 0) return false;
  const QMetaMethod method = meta->method(index);

  QImage image(8, 8, QImage::Format_ARGB32);
  QPainter painter(&image);
  Graphics g(&painter, 8, 8);
  int zero = 0;
  bool no = false;
  double zeroD = 0;
  QString empty;
  QList<QRect> areas{QRect(0, 0, 8, 8)};
  SuicideDialogButton button;
  // A pointer argument is handed over as the address of a pointer variable, so the button needs
  // one besides itself.
  SuicideDialogButton* buttonPtr = &button;
  Timer* timer = qobject_cast<Timer*>(control);

  // Slot 0 is for the result and parameter i goes into slot i + 1: a signal taking (int, bool)
  // needs three slots.
  std::vector<void*> args(method.parameterCount() + 1, nullptr);
  bool resultBool = false;
  PicturePtr resultPicture;
  const QByteArray result = method.typeName();
  if (result == "bool")
    args[0] = &resultBool;
  else if (result == "PicturePtr")
    args[0] = &resultPicture;
  else if (result != "void")
    return false;

  const QList<QByteArray> types = method.parameterTypes();
  for (int i = 0; i < types.size(); ++i) {
    const QByteArray& t = types[i];
    void*& a = args[i + 1];
    if (t == "int")
      a = &zero;
    else if (t == "bool")
      a = &no;
    else if (t == "double")
      a = &zeroD;
    else if (t == "QString")
      a = &empty;
    else if (t == "Graphics&")
      a = &g;
    else if (t == "QList<QRect>")
      a = &areas;
    else if (t == "SuicideDialogButton*")
      a = &buttonPtr;
    else if (t == "Timer*" && timer)
      a = &timer;
    else
      return false;
  }
  // The slots hold addresses of the locals above, so those must outlive this call, during which
  // directly connected receivers run.
  QMetaObject::metacall(control, QMetaObject::InvokeMetaMethod, index, args.data());
  return true;
}
