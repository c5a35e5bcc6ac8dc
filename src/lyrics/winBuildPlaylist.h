#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class CooperativeThread;
class QLabel;
class QProgressBar;
class QPushButton;
class Timer;

// The window that has the player build a playlist of the tracks with lyrics: it explains the
// build, starts and stops it with one button, shows progress and a time estimate while the
// builder asks the player about ten tracks at a time, and closes itself after the finish sound.
// One at a time. The builder (thdBuilder) never touches a control: it writes the properties below
// and arms one-shot timers whose handlers update the controls.
class winBuildPlaylist : public QWidget {
  Q_OBJECT
 public:
  // The open window, or a new one in the open state (not shown yet: the caller shows it).
  static winBuildPlaylist* Instance();
  static bool HasInstance();
  // The File menu's command: shows the window, or brings the open one to the front.
  static void Show();

  // Where the finish looks for the player's completion sounds and plays one. This desktop has no
  // audio output for it, so the shipped one finds none playable and the finish beeps instead.
  struct CompletionSounds {
    virtual ~CompletionSounds() = default;
    // The items of the player's resources folder whose names contain "complete", in folder order.
    virtual QStringList Find();
    // Loads the item and plays it once, out of sight; false when it does not open as a sound.
    virtual bool Play(const QString& item);
  };
  // Replaces the sounds (tests); null restores the shipped one.
  static void SetCompletionSounds(std::unique_ptr<CompletionSounds> sounds);

  ~winBuildPlaylist() override;

  // The controls.
  QPushButton* btnOK() const { return btnOK_; }
  QLabel* stMessage() const { return stMessage_; }
  QProgressBar* prog() const { return prog_; }
  QLabel* stMessage2() const { return stMessage2_; }
  CooperativeThread* thdBuilder() const { return thdBuilder_; }
  QLabel* stMessage3() const { return stMessage3_; }
  Timer* tmrAutoClose() const { return tmrAutoClose_; }
  Timer* tmrUpdateStatus() const { return tmrUpdateStatus_; }
  Timer* tmrFinishup() const { return tmrFinishup_; }
  QLabel* stStatus() const { return stStatus_; }

  // The window's properties, shared by the builder and the handlers.
  bool bBuilding = false;
  QString sStatusText;
  qint64 progressMax = 0;
  qint64 progressValue = 0;
  QList<qint64> groupTime;
  QString sTimeEstimate;
  // The build ended without the player's answers: the finish shows the access message instead.
  bool bBuildFailed = false;
  // True while the builder's body has not yet ended (it may outlive a Kill until its reply comes).
  bool BuilderActive() const { return builderActive_ > 0; }

  // Handlers.
  void btnOK_Action();
  QCoro::Task<> thdBuilder_Run(CooperativeThread& thread);
  void tmrAutoClose_Action();
  void tmrUpdateStatus_Action();
  void tmrFinishup_Action();
  // True keeps the window open.
  bool Event_CancelClose(bool appQuitting);
  void Event_Open();
  void UpdateButton();
  void SetupOpenState();
  void UpdateTimeEstimate(int batchSize, qint64 batchesDone, qint64 elapsedTicks);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  winBuildPlaylist();
  void CreateControls();
  void SetupBuildingState();
  void ResizeTo(int height);
  void SetStatusText(const QString& text, qint64 maximum, qint64 value);
  void EndBuild(bool failed);
  // Deletes the window once it is closed and its builder has ended.
  void DeleteWhenIdle();

  QPushButton* btnOK_ = nullptr;
  QLabel* stMessage_ = nullptr;
  QProgressBar* prog_ = nullptr;
  QLabel* stMessage2_ = nullptr;
  CooperativeThread* thdBuilder_ = nullptr;
  QLabel* stMessage3_ = nullptr;
  Timer* tmrAutoClose_ = nullptr;
  Timer* tmrUpdateStatus_ = nullptr;
  Timer* tmrFinishup_ = nullptr;
  QLabel* stStatus_ = nullptr;

  int builderActive_ = 0;
  bool closed_ = false;
};
