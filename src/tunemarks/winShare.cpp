// The share window's making: its design, its controls, its rows and the song it shares.
#include "tunemarks/winShare.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "bridge/GlobalModule_iTunes.h"
#include "controls/PopupMenuExtension.h"
#include "controls/cLogoCanvas.h"
#include "core/BundlePictures.h"
#include "core/Preferences.h"
#include "platform/DesignText.h"
#include "platform/HttpClient.h"
#include "platform/ProgressWheel.h"
#include "platform/Timer.h"
#include "tunemarks/LinkManager.h"

namespace {

constexpr int kDesignTimeoutMs = 20000;

// The pointer clears itself when Qt deletes the window, so the slot never holds a dead one.
QPointer<winShare>& OpenWindow() {
  static QPointer<winShare> window;
  return window;
}

QLabel* Label(QWidget* parent, const QString& text, QRect at, Qt::Alignment align = Qt::AlignLeft) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(at);
  label->setAlignment(align | Qt::AlignVCenter);
  // Song titles go into these labels; as plain text, one with angle brackets is shown as written
  // and not read as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton* Button(QWidget* parent, const QString& text, QRect at) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(at);
  // Buttons in a dialog are auto-default, so Enter would press whichever has the focus. With this
  // off, Enter goes to the default button, Share.
  button->setAutoDefault(false);
  return button;
}

QComboBox* Popup(QWidget* parent, QRect at) {
  auto* popup = new QComboBox(parent);
  popup->setGeometry(at);
  return popup;
}

// Walks the rows from the last to the first and selects the first whose code is `code`; without
// one, the first row.
void SelectRow(QComboBox* popup, const QString& code) {
  for (int i = popup->count() - 1; i >= 0; --i) {
    // Case is ignored, so a stored "Twitter" finds the row tagged "twitter". Where two rows share
    // a code, the later one wins.
    if (popup->itemData(i).toString().compare(code, Qt::CaseInsensitive) == 0) {
      popup->setCurrentIndex(i);
      return;
    }
  }
  if (popup->count() > 0) popup->setCurrentIndex(0);
}

}  // namespace

int& winShare::TimeoutMs() {
  static int ms = kDesignTimeoutMs;
  return ms;
}

winShare* winShare::Instance() {
  if (!HasInstance()) {
    // The slot is filled before the rows are, so HasInstance is already true while Event_Open
    // runs.
    OpenWindow() = new winShare();
    OpenWindow()->Event_Open();
  }
  return OpenWindow();
}

// A closed window lives on until the event loop deletes it. Checking closed_ keeps it from being
// handed out meanwhile, and Instance then puts a new window in the slot.
bool winShare::HasInstance() { return OpenWindow() && !OpenWindow()->closed_; }

winShare::winShare() {
  Layout();
  CreateControls();
}

void winShare::Layout() {
  // Nobody deletes the window by hand: closing it does, once control is back in the event loop.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QString());
  setFixedSize(513, 166);
}

void winShare::CreateControls() {
  cLogo_ = new cLogoCanvas(this);
  cLogo_->setGeometry(20, 14, 64, 64);
  cLogo_->setFocusPolicy(Qt::NoFocus);
  // The dots stand in until SetTrackInfo puts the song's summary here.
  stHeader_ = Label(this, QStringLiteral("..."), QRect(96, 14, 330, 20));
  QFont bold = stHeader_->font();
  bold.setBold(true);
  stHeader_->setFont(bold);
  staticText4_ = Label(this, QStringLiteral("Share on"), QRect(96, 53, 61, 20));
  popService_ = Popup(this, QRect(157, 52, 115, 20));
  staticText5_ = Label(this, QStringLiteral("linking to"), QRect(276, 53, 69, 18), Qt::AlignHCenter);
  popStore_ = Popup(this, QRect(346, 51, 147, 20));
  chase_ = new ProgressWheel(this);
  chase_->setGeometry(96, 98, 16, 16);
  chase_->hide();
  stPrep_ = Label(this, QStringLiteral("Preparing Content..."), QRect(116, 98, 377, 16));
  stPrep_->setFont(DesignText::Font(stPrep_->font(), 11, false, false));
  QPalette grey = stPrep_->palette();
  grey.setColor(QPalette::WindowText, QColor(127, 127, 127));
  stPrep_->setPalette(grey);
  // The wheel and this label stay hidden until ShowPreparing brings them up.
  stPrep_->hide();
  btnClipboard_ = Button(this, QStringLiteral("Copy to Clipboard"), QRect(96, 127, 145, 20));
  btnClipboard_->setToolTip(QStringLiteral("Copy the music store link to the clipboard"));
  btnCancel_ = Button(this, QStringLiteral("Cancel"), QRect(321, 126, 80, 20));
  btnShare_ = Button(this, QStringLiteral("Share"), QRect(413, 126, 80, 20));
  btnShare_->setDefault(true);
  for (QWidget* passive :
       std::initializer_list<QWidget*>{cLogo_, stHeader_, staticText4_, staticText5_, chase_, stPrep_})
    passive->setFocusPolicy(Qt::NoFocus);
  // Each call orders one pair, so the second control of a call is the first of the next. The chain
  // runs Share, Cancel, Copy to Clipboard, service, store.
  setTabOrder(btnShare_, btnCancel_);
  setTabOrder(btnCancel_, btnClipboard_);
  setTabOrder(btnClipboard_, popService_);
  setTabOrder(popService_, popStore_);

  // The timer starts switched off; SetWaiting and GetShortURL arm it when there is a reply to wait
  // for.
  tmrTimeout_ = new Timer(TimeoutMs(), Timer::ModeOff, this);
  // The store search and the shortening have a client each, so either can be closed, or asked
  // whether it is busy, without touching the other.
  sckShort_ = new HttpClient(this);
  sckiTMS_ = new HttpClient(this);

  connect(btnShare_, &QPushButton::clicked, this, &winShare::btnShare_Action);
  connect(btnCancel_, &QPushButton::clicked, this, &winShare::btnCancel_Action);
  connect(btnClipboard_, &QPushButton::clicked, this, &winShare::btnClipboard_Action);
  // Both popups are still empty here. Event_Open fills them later, so these handlers can run while
  // the rows are being added.
  connect(popService_, &QComboBox::currentIndexChanged, this, &winShare::popService_Change);
  connect(popStore_, &QComboBox::currentIndexChanged, this, &winShare::popStore_Change);
  connect(tmrTimeout_, &Timer::Action, this, &winShare::tmrTimeout_Action);
  connect(sckShort_, &HttpClient::Finished, this, &winShare::sckShort_PageReceived);
  connect(sckiTMS_, &HttpClient::Finished, this, &winShare::sckiTMS_PageReceived);
}

QString winShare::ConvertedService(const QString& value) {
  // The position in this list is the old numeric code, so the order must stay: "2" gives
  // "twitter".
  static const QStringList kCodes = {QStringLiteral("facebook"), QStringLiteral("myspace"), QStringLiteral("twitter"),
                                     QStringLiteral("clip"),     QStringLiteral("tumblr"),  QStringLiteral("orkut")};
  if (value.size() != 1) return value;
  // digitValue gives -1 for a character that is no digit. "x" and "7" both fail the range check
  // below and come back unchanged.
  const int code = value[0].digitValue();
  return code >= 0 && code < kCodes.size() ? kCodes[code] : value;
}

QString winShare::ConvertedStore(const QString& value) {
  if (value == QLatin1String("0")) return QStringLiteral("itms");
  if (value == QLatin1String("1")) return QStringLiteral("amazon");
  return value;
}

QString winShare::StoreSearchTerm(const TrackInfo& song) {
  const QString title = LinkManager::PlainField(song.Title);
  // The title is tested after cleaning, so one that cleaning leaves empty also falls back to
  // artist and album.
  if (title.isEmpty())
    return LinkManager::PlainField(song.Artist) + QLatin1Char(' ') + LinkManager::PlainField(song.Album);
  return title + QLatin1Char(' ') + LinkManager::PlainField(song.Artist);
}

// The names are written back over the old codes. Running this again changes nothing, as no name is
// a single character.
void winShare::ConvertPrefs() {
  Preferences::ShareLinkToService = ConvertedService(Preferences::ShareLinkToService);
  Preferences::ShareLinkToStore = ConvertedStore(Preferences::ShareLinkToStore);
}

void winShare::Event_Open() {
  // The conversion must come before the rows are selected: they are tagged with names, so a stored
  // "2" would match none and Facebook, the first row, would be chosen instead of Twitter.
  ConvertPrefs();
  PopupMenuExtension::AddRowWithTagAndPicture(popService_, QStringLiteral("Facebook"), QStringLiteral("facebook"),
                                              _x_BrowserLinkFacebook::BrowserLinkFacebook());
  PopupMenuExtension::AddRowWithTagAndPicture(popService_, QStringLiteral("Twitter"), QStringLiteral("twitter"),
                                              _x_BrowserLinkTwitter::BrowserLinkTwitter());
  PopupMenuExtension::AddRowWithTagAndPicture(popService_, QStringLiteral("Tumblr"), QStringLiteral("tumblr"),
                                              _x_BrowserLinkTumblr::BrowserLinkTumblr());
  // Not every convertible name has a row. A stored "1" becomes "myspace", finds none and selects
  // Facebook.
  SelectRow(popService_, Preferences::ShareLinkToService);
  PopupMenuExtension::AddRowWithTagAndPicture(popStore_, QStringLiteral("iTunes Store"), QStringLiteral("itms"),
                                              GlobalModule::GetiTunesLogo());
  PopupMenuExtension::AddRowWithTagAndPicture(popStore_, QStringLiteral("Amazon Store"), QStringLiteral("amazon"),
                                              _x_BrowserLinkAmazon::BrowserLinkAmazon());
  SelectRow(popStore_, Preferences::ShareLinkToStore);
  // Selecting a row the popup already shows raises no change: the codes are taken here as well.
  popService_Change();
  popStore_Change();
}

void winShare::popService_Change() {
  // The index is -1 while nothing is selected; the code taken last then stays. The choice is held
  // only in the window until a share is made.
  if (popService_->currentIndex() >= 0) sSelectedService = popService_->currentData().toString();
}

void winShare::popStore_Change() {
  if (popStore_->currentIndex() >= 0) sSelectedStore = popStore_->currentData().toString();
}

void winShare::SetTrackInfo(const TrackInfo* song) {
  if (!song) return;
  // The song is copied, so the caller's need not outlive the call. Until one is set,
  // GenerateContent returns at once and the buttons do nothing.
  tInfo = *song;
  // A label shows its text as it stands: an ampersand needs no doubling here.
  stHeader_->setText(LinkManager::GetSummary(*song));
}

void winShare::btnShare_Action() {
  // The flag outlives this call: if a reply is still needed, the handler that receives it runs
  // GenerateContent again, and that pass makes the share.
  bDoingShare = true;
  GenerateContent();
}

void winShare::btnClipboard_Action() {
  bDoingShare = true;
  // This must be set before GenerateContent, which reads it when it picks the store link, and
  // again in DoShare.
  bSharingToClipboard = true;
  GenerateContent();
}

void winShare::btnCancel_Action() { CloseWindow(); }

// Escape presses Cancel, never "Copy to Clipboard".
void winShare::reject() { btnCancel_Action(); }

// close() leads to closeEvent, which stops the timer and the requests. The object itself is
// deleted later, so a caller can still read closed_ after this returns.
void winShare::CloseWindow() { close(); }

void winShare::closeEvent(QCloseEvent* e) {
  // Requests still outstanding end with the window: a late reply changes nothing.
  closed_ = true;
  // closed_ is set first, so a reply or time-out handler that still runs from here on returns at
  // its first check.
  tmrTimeout_->SetMode(Timer::ModeOff);
  sckShort_->Close();
  sckiTMS_->Close();
  // A worker already parsing a reply is not stopped by this; its result is just no longer taken.
  DropStoreReading();
  e->accept();
}
