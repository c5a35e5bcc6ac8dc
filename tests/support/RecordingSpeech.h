#pragma once
#include <QStringList>

#include "platform/Speech.h"

// A voice that writes down what it would say instead of speaking. While installed it is the
// program's voice; `speaking` is what IsSpeaking answers, so a test decides when speech "ends".
class RecordingSpeech : public Speech {
 public:
  RecordingSpeech() { Speech::SetInstanceForTest(this); }
  ~RecordingSpeech() override { Speech::SetInstanceForTest(nullptr); }
  void Speak(const QString& text) override { spoken << text; }
  bool IsSpeaking() const override { return speaking; }

  // What was said apart from the silencing ("" and ".") that precedes every announcement.
  QStringList Said() const {
    QStringList said;
    for (const QString& s : spoken)
      if (s != QStringLiteral(".") && !s.isEmpty()) said << s;
    return said;
  }

  QStringList spoken;
  bool speaking = false;
};
