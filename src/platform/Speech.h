#pragma once
#include <QString>

// The program's voice. Speaking interrupts whatever is being said; the text may carry the
// embedded commands of SpeechCommands. The voice, rate and pitch are the system's defaults.
class Speech {
 public:
  virtual ~Speech() = default;
  // Speaks `text` at once, cutting off what is being said; the empty text just silences.
  virtual void Speak(const QString& text) = 0;
  // Still speaking, pauses between segments included.
  virtual bool IsSpeaking() const = 0;

  // The program's one voice, made on first use. A test puts its recorder in place (null restores
  // the real voice); the caller keeps ownership.
  static Speech& Instance();
  static void SetInstanceForTest(Speech* speech);
};
