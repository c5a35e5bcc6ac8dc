// The Network pane: the web shop's country, artwork download, the update check, and the web
// remote, which starts and stops with its box at once and shows the address phones can open.
#include <QUrl>

#include "core/Preferences.h"
#include "platform/CheckBox.h"
#include "platform/Dialogs.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "prefs/PrefsHost.h"
#include "prefs/PrefsPaneValues.h"
#include "prefs/winPreferences.h"
#include "remote/RemoteSupport.h"

void winPreferences::AddLocation(const QString& name, const QString& code) {
  PopupMenu* menu = popAmazonCountry();
  const int before = menu->ListIndex();
  menu->addItem(name, code);
  if (code.compare(Preferences::AmazonLocation, Qt::CaseInsensitive) == 0) menu->SetListIndex(menu->count() - 1);
  // The first row added to an empty popup selects itself; a suffix without a row ("cn") must
  // leave none selected, so that saving keeps it.
  else if (before < 0)
    menu->SetListIndex(-1);
}

void winPreferences::LoadNetwork() {
  chkAutoCheckSoftwareUpdate()->SetValue(Preferences::AutoCheckSoftwareUpdate);
  AddLocation(QStringLiteral("Canada"), QStringLiteral("ca"));
  AddLocation(QStringLiteral("France"), QStringLiteral("fr"));
  AddLocation(QStringLiteral("Germany"), QStringLiteral("de"));
  AddLocation(QStringLiteral("Japan"), QStringLiteral("co.jp"));
  AddLocation(QStringLiteral("United States"), QStringLiteral("com"));
  AddLocation(QStringLiteral("United Kingdom"), QStringLiteral("co.uk"));
  chkDownloadArt()->SetValue(Preferences::DownloadArt);
  SetupWebRemoteAddressLink();
  chkWebRemote()->SetValue(Preferences::WebRemote);  // its Action does nothing while loading
}

void winPreferences::SaveNetwork(PrefsSaveMarks&) {
  Preferences::AutoCheckSoftwareUpdate = chkAutoCheckSoftwareUpdate()->Value();
  if (popAmazonCountry()->ListIndex() >= 0)
    Preferences::AmazonLocation = popAmazonCountry()->itemData(popAmazonCountry()->ListIndex()).toString();
  Preferences::DownloadArt = chkDownloadArt()->Value();
  Preferences::WebRemote = chkWebRemote()->Value();
  PrefsHost& host = PrefsHost::Current();
  if (host.WebRemoteIsRunning() != chkWebRemote()->Value()) host.WebRemoteCheckRunState();
}

void winPreferences::SetupWebRemoteAddressLink() {
  PrefsHost& host = PrefsHost::Current();
  const bool running = host.WebRemoteIsRunning();
  const PrefsPaneValues::AddressLook look =
      PrefsPaneValues::WebRemoteAddressLook(running, running ? host.WebRemoteURL() : QString());
  Label* label = lblWebRemoteAddress();
  label->setCursor(look.link ? Qt::PointingHandCursor : Qt::ArrowCursor);
  label->SetUnderline(look.link);
  label->SetTextColor(look.color);
  label->SetText(look.text);
}

void winPreferences::chkWebRemote_Action(CheckBox* box) {
  if (bLoading) return;
  PrefsHost& host = PrefsHost::Current();
  const bool running = host.WebRemoteIsRunning();
  if (box->Value() && !running)
    host.WebRemoteStart();
  else if (!box->Value() && running)
    host.WebRemoteStop();
  SetupWebRemoteAddressLink();
}

void winPreferences::Label9_Open(Label* label) { label->setVisible(!RemoteSupport::isRemoteAvailable()); }

bool winPreferences::lblWebRemoteAddress_MouseDown(Label*, int, int) { return true; }

void winPreferences::lblWebRemoteAddress_MouseUp(Label* label, int, int) {
  PrefsHost& host = PrefsHost::Current();
  if (host.KioskMode()) {
    Dialogs::Beep();
    Dialogs::MsgBox(QStringLiteral("Can't launch URLs while in Kiosk Mode."));
    return;
  }
  // Only the address is underlined; a placeholder opens nothing.
  if (label->Underline()) host.OpenURL(QUrl(label->Text()));
}

void winPreferences::lblWebRemoteAddress_Open(Label*) {}
void winPreferences::lblWebRemoteAddress_MouseEnter(Label*) {}
void winPreferences::lblWebRemoteAddress_MouseExit(Label*) {}
