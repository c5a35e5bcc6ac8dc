#include "platform/Speech.h"

#include <QList>
#include <QPointer>
#include <QTextToSpeech>
#include <QTimer>
#include <memory>

#include "platform/SpeechCommands.h"

namespace {

// Qt's text-to-speech: one segment after another, each with its volume and emphasis, after its
// pause.
class SystemSpeech : public Speech {
 public:
  void Speak(const QString& text) override {
    ++generation_;
    pending_ = SpeechCommands::Parse(text);
    pauseRunning_ = false;
    // Nothing has been said yet: there is nothing to cut off, and no voice to start for silence.
    if (!voice_ && pending_.isEmpty()) return;
    if (Voice()) voice_->stop();
    Next();
  }
  bool IsSpeaking() const override {
    return pauseRunning_ || !pending_.isEmpty() || (voice_ && voice_->state() == QTextToSpeech::Speaking);
  }

 private:
  QTextToSpeech* Voice() {
    if (!voice_) {
      voice_ = new QTextToSpeech();
      QObject::connect(voice_, &QTextToSpeech::stateChanged, voice_, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Ready) Next();
        // An engine that cannot speak would leave the rest waiting for ever.
        if (state == QTextToSpeech::Error) pending_.clear();
      });
    }
    return voice_;
  }
  void Next() {
    if (pending_.isEmpty() || pauseRunning_ || !Voice() || voice_->state() == QTextToSpeech::Speaking) return;
    const SpeechCommands::Segment segment = pending_.takeFirst();
    pauseRunning_ = true;
    const int generation = generation_;
    QTimer::singleShot(segment.pauseBeforeMs, voice_, [this, segment, generation] {
      if (generation != generation_) return;
      pauseRunning_ = false;
      voice_->setVolume(segment.volume);
      voice_->setPitch(segment.emphasis ? 0.3 : 0.0);
      voice_->setRate(segment.emphasis ? -0.1 : 0.0);
      voice_->say(segment.text);
    });
  }

  QPointer<QTextToSpeech> voice_;
  QList<SpeechCommands::Segment> pending_;
  bool pauseRunning_ = false;
  int generation_ = 0;
};

Speech* testSpeech = nullptr;

}  // namespace

Speech& Speech::Instance() {
  if (testSpeech) return *testSpeech;
  static SystemSpeech* system = new SystemSpeech;  // lives as long as the program
  return *system;
}

void Speech::SetInstanceForTest(Speech* speech) { testSpeech = speech; }
