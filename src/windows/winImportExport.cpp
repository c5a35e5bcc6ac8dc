/*
 * Runs one modal dialog that serves for import or for export, depending on how it was set up. Show
 * creates the window, lets one Setup function fill in the texts and the mode, and only then makes
 * it visible; a window that is already open is just brought forward. The OK button asks for a file
 * and passes its path to DoImport or DoExport according to bIsImport_, while import mode also
 * offers a drop area. closed_ hides a closing window from the accessors, and importing_ keeps the
 * window from closing at all.
 */
#include "windows/winImportExport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "controls/FileDropCanvas.h"
#include "controls/cLogoCanvas.h"
#include "core/FileTypes1.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/ProgressWheel.h"
#include "windows/FavoritesExchangeFile.h"

namespace {

QPointer<winImportExport>& OpenImportExport() {
  static QPointer<winImportExport> window;
  return window;
}

const QString kPlaceholder = QStringLiteral("%%");

// The design texts hold one "%%" for the mode's word.
QString ReplaceFirstPlaceholder(const QString& text, const QString& word) {
  // Works on a copy and fills in only the first "%%". A text without one comes back unchanged, so
  // a second setup could not change "import" to "export" in the message.
  QString out = text;
  const qsizetype at = out.indexOf(kPlaceholder);
  return at < 0 ? out : out.replace(at, kPlaceholder.size(), word);
}

QPushButton* ImportButton(QWidget* parent, const QString& text, QRect at) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(at);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* ImportBox(QWidget* parent, const QString& text, const QString& help, QRect at) {
  auto* box = new QCheckBox(text, parent);
  box->setToolTip(help);
  box->setGeometry(at);
  box->setChecked(true);
  return box;
}

QLabel* ImportLabel(QWidget* parent, const QString& text, QRect at, int pixelSize, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(at);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setStyleSheet(QStringLiteral("color: black"));
  QFont font = label->font();
  // A size of 0 keeps the label's own font size, as the bold message line does.
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

}  // namespace

// Unlike Show, this neither chooses a mode nor shows a new window: until a Setup function has run,
// the OK button and the explanation still read "%%".
winImportExport* winImportExport::Instance() {
  if (!HasInstance()) OpenImportExport() = new winImportExport();
  return OpenImportExport();
}

bool winImportExport::HasInstance() { return OpenImportExport() && !OpenImportExport()->closed_; }

// An open window keeps its mode: Show(true) while the import dialog is up brings that import
// dialog forward and does not turn it into an export.
void winImportExport::Show(bool forExport) {
  if (HasInstance()) {
    // Setting it up again would find its texts already filled in and its mode already chosen.
    Instance()->raise();
    Instance()->activateWindow();
    return;
  }
  winImportExport* w = Instance();
  // Setup comes before show(), so the placeholders are never seen on screen.
  forExport ? w->SetupForExport() : w->SetupForImport();
  w->show();
}

winImportExport::winImportExport() {
  setAttribute(Qt::WA_DeleteOnClose);
  // A movable modal dialog with a minimize button and no close or zoom button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QString());
  setFixedSize(429, 197);

  // Made in the order the keyboard focus moves through them.
  btnOK_ = ImportButton(this, kPlaceholder, QRect(329, 157, 80, 20));
  btnOK_->setDefault(true);  // Return presses it
  btnCancel_ = ImportButton(this, QStringLiteral("Cancel"), QRect(237, 157, 80, 20));
  logo1_ = new cLogoCanvas(this);
  logo1_->setGeometry(21, 14, 64, 64);
  logo1_->setFocusPolicy(Qt::NoFocus);
  stMessage_ =
      ImportLabel(this, QStringLiteral("Check the items you would like to %%."), QRect(106, 14, 303, 20), 0, true);
  stExplain_ = ImportLabel(this, kPlaceholder, QRect(106, 36, 303, 42), 11, false);
  chkTunemarks_ = ImportBox(this, QStringLiteral("Tunemarks"),
                            QStringLiteral("Items that appear in the Tunemarks menu"), QRect(125, 90, 100, 20));
  chkRadioFav_ =
      ImportBox(this, QStringLiteral("Radio Favorites"),
                QStringLiteral("Stations listed in \"My Favorites\" in the Radio"), QRect(125, 115, 126, 20));
  // The wheel and the drop area overlap in the lower left corner, and both start hidden;
  // SetupForImport reveals the drop area.
  chase_ = new ProgressWheel(this);
  chase_->setGeometry(21, 150, 32, 32);
  chase_->hide();
  cDrop_ = new FileDropCanvas(this);
  cDrop_->setGeometry(21, 156, 204, 22);
  cDrop_->setFocusPolicy(Qt::NoFocus);
  cDrop_->hide();
  // A child of the drop area: it moves with it when a drop batch makes room for the bar.
  prog_ = new QProgressBar(cDrop_);
  prog_->setGeometry(0, 0, 64, 20);
  prog_->setRange(0, 100);
  prog_->setValue(0);
  prog_->setTextVisible(false);
  prog_->hide();

  connect(btnOK_, &QPushButton::clicked, this, &winImportExport::btnOK_Action);
  connect(btnCancel_, &QPushButton::clicked, this, &winImportExport::btnCancel_Action);
  // clicked() is not sent by setChecked(), so the setup code can check the boxes without running
  // these handlers. The OK button needs no first update, as both boxes start checked and the
  // button enabled.
  connect(chkTunemarks_, &QCheckBox::clicked, this, &winImportExport::chkTunemarks_Action);
  connect(chkRadioFav_, &QCheckBox::clicked, this, &winImportExport::chkRadioFav_Action);
  // The rectangles sent with the signal are ignored: cDrop_Paint draws the whole area each time.
  connect(cDrop_, &Canvas::Paint, this, [this](Graphics& g, const QList<QRect>&) { cDrop_Paint(g); });
  connect(cDrop_, &FileDropCanvas::DropObject, this, &winImportExport::cDrop_DropObject);
}

winImportExport::~winImportExport() = default;

void winImportExport::closeEvent(QCloseEvent* e) {
  // An ignored close event leaves the window open, and WA_DeleteOnClose does not delete it. Cancel
  // goes through close() too, so it has no effect while importing_ is set.
  if (importing_) {
    e->ignore();
    return;
  }
  // A closed window is gone for its accessor at once, though Qt deletes it a little later.
  closed_ = true;
  QWidget::closeEvent(e);
}

void winImportExport::SetupForImport() {
  // btnOK_Action reads this flag to choose between a dialog for opening and one for saving.
  bIsImport_ = true;
  cDrop_->show();
  cDrop_->AcceptFileDrop(FileTypes1::All());
  stMessage_->setText(ReplaceFirstPlaceholder(stMessage_->text(), QStringLiteral("import")));
  stExplain_->setText(QStringLiteral("Importing will merge the selected items. Nothing will be deleted or removed."));
  btnOK_->setText(QStringLiteral("Import..."));
}

void winImportExport::SetupForExport() {
  stMessage_->setText(ReplaceFirstPlaceholder(stMessage_->text(), QStringLiteral("export")));
  stExplain_->setText(
      QStringLiteral("Exporting allows you to easily share these settings with other Varnolite users."));
  btnOK_->setText(QStringLiteral("Export..."));
  chkRadioFav_->setChecked(true);
  chkTunemarks_->setChecked(true);
}

// With neither box checked the button is disabled, so the user cannot start an import or export of
// nothing.
void winImportExport::CheckOKenabled() { btnOK_->setEnabled(chkRadioFav_->isChecked() || chkTunemarks_->isChecked()); }

void winImportExport::chkTunemarks_Action() { CheckOKenabled(); }
void winImportExport::chkRadioFav_Action() { CheckOKenabled(); }

void winImportExport::btnCancel_Action() { close(); }

void winImportExport::btnOK_Action() {
  Dialogs::FileChoice choice;
  choice.sheetOf = this;
  choice.save = !bIsImport_;
  choice.actionCaption = bIsImport_ ? QStringLiteral("Import") : QStringLiteral("Export");
  if (choice.save) choice.suggestedName = QString::fromLatin1(FavoritesExchangeFile::kProposedName);
  const QString file = Dialogs::ChooseFile(choice);
  // An empty path means that no file was chosen: the dialog stays open with its boxes as they
  // were.
  if (file.isEmpty()) return;
  bIsImport_ ? DoImport(file, false) : DoExport(file);
}

// Tries the texts from longest to shortest and takes the first that fits with 8 pixels to spare:
// an area 204 wide allows 196. The last text is returned unmeasured, so even a very narrow area
// gets one. The measuring function is passed in, which keeps the choice independent of a Graphics
// object.
QString winImportExport::DropAreaText(int width, const std::function<double(const QString&)>& widthOf) {
  const int limit = width - 8;
  for (const QString& text : {QStringLiteral("You Can Drop Here to Import"), QStringLiteral("Drop Here to Import")}) {
    if (widthOf(text) <= limit) return text;
  }
  return QStringLiteral("Drop Here");
}

void winImportExport::cDrop_Paint(Graphics& g) {
  const int w = g.Width(), h = g.Height();
  g.SetForeColor(Color::Rgb(255, 255, 255));
  // The fill lies one pixel inside the border: in a 204 by 22 area it covers 202 by 20 from (1,
  // 1), and the grey outline runs around it.
  g.FillRoundRect(1, 1, w - 2, h - 2, 3, 3);
  g.SetForeColor(Color::Rgb(127, 127, 127));
  g.DrawRoundRect(0, 0, w, h, 3, 3);
  g.SetTextSize(11);
  const QString text = DropAreaText(w, [&g](const QString& t) { return g.StringWidth(t); });
  // Centred, then cut to a whole pixel: a text 151 wide in an area of 204 starts at 102 - 75.5 =
  // 26.5, so at 26.
  const double x = std::trunc(w / 2.0 - g.StringWidth(text) / 2.0);
  // The text is placed by its baseline, hence the added ascent: with height 22, text height 14 and
  // ascent 11, its top is at 4 and y is 15.
  const double y = std::trunc(h / 2.0 - g.TextHeight() / 2.0 + g.TextAscent());
  g.DrawString(text, x, y);
}
