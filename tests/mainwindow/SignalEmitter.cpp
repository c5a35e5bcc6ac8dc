#include "mainwindow/SignalEmitter.h"

#include <QImage>
#include <QList>
#include <QMetaMethod>
#include <QPainter>
#include <QRect>
#include <memory>
#include <vector>

#include "kiosk/SuicideDialogButton.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Timer.h"

bool EmitWithDefaults(QObject* control, const QString& event) {
  const QMetaObject* meta = control->metaObject();
  int index = -1;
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
  SuicideDialogButton* buttonPtr = &button;
  Timer* timer = qobject_cast<Timer*>(control);

  std::vector<void*> args(method.parameterCount() + 1, nullptr);
  bool resultBool = false;
  PicturePtr resultPicture;
  const QByteArray result = method.typeName();
  if (result == "bool") args[0] = &resultBool;
  else if (result == "PicturePtr") args[0] = &resultPicture;
  else if (result != "void") return false;

  const QList<QByteArray> types = method.parameterTypes();
  for (int i = 0; i < types.size(); ++i) {
    const QByteArray& t = types[i];
    void*& a = args[i + 1];
    if (t == "int") a = &zero;
    else if (t == "bool") a = &no;
    else if (t == "double") a = &zeroD;
    else if (t == "QString") a = &empty;
    else if (t == "Graphics&") a = &g;
    else if (t == "QList<QRect>") a = &areas;
    else if (t == "SuicideDialogButton*") a = &buttonPtr;
    else if (t == "Timer*" && timer) a = &timer;
    else return false;
  }
  QMetaObject::metacall(control, QMetaObject::InvokeMetaMethod, index, args.data());
  return true;
}
