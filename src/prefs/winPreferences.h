#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <span>
#include <string_view>

#include "controls/ColorsPicker.h"
#include "controls/ToolbarPrefs.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/ControlDesign.h"
#include "platform/HoverCanvas.h"
#include "platform/Label.h"
#include "platform/Listbox.h"
#include "platform/OwnedByWindow.h"
#include "platform/PagePanel.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/Slider.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"
#include "prefs/PrefsPaneSteps.h"
#include "prefs/SharingSocket.h"
#include "prefs/cGroupHeader.h"
#include "prefs/popTrackInfo.h"
#include "prefs/winPreferencesControls.h"

class Graphics;
class ToolButton;

using PrefsTimer = OwnedByWindow<Timer>;
using PrefsSocket = OwnedByWindow<SharingSocket>;

// The preferences window: a dialog with a toolbar of pane buttons along its top, the page panel
// `view` showing one pane at a time (pages 0 to 6: General, Presentation, Virtual DJ, Kiosk,
// Browser, Advanced, Network; page 7 is empty), and a separator with the Cancel and OK buttons and
// a busy wheel along its bottom. There is at most one, made hidden on first use through Instance().
//
// Construction is table-driven like the main window's: winPreferencesControls.h lists the 149
// instances (144 names, two of them arrays), winPreferences_Group0..4.cpp hold their design values
// and the wiring of each event to the window method named after the control and the event. The
// design values are applied before a control's handlers are connected, so none of them reaches a
// handler; a later change made in code does (a check box's Action, a popup's Change), which is
// why the pane handlers look at bLoading.
class winPreferences : public VarnoliteWindow {
  Q_OBJECT
 public:
  // The design size of the content area (below the toolbar), in which the controls lie.
  static constexpr int kWidth = 412;
  static constexpr int kHeight = 602;

  // The window, made (hidden) when none exists.
  static winPreferences* Instance();
  static bool HasInstance();
  // Shows the window, made and opened on its stored pane when none is open; an open window is
  // only brought to the front, on the pane it shows.
  static winPreferences* Show();
  // Deletes the window at once; for shut-down and tests.
  static void DestroyInstance();

  ~winPreferences() override;

  // The area below the toolbar; window coordinates are its coordinates.
  QWidget* Content() const { return content_; }

  // ---- Construction steps.
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();
  void _CreateControls3();
  void _CreateControls4();

  // The design tables of the five steps, in order.
  static std::span<const ControlDesign::Group> DesignGroups();

  // Every instance by its design name ("cGroupHeader(2)" for an array member), null for an unknown
  // one; for checks of the tables. The program uses the typed accessors.
  QObject* Control(std::string_view name) const { return registry_.Find(name); }
  const QList<QObject*>& Controls() const { return registry_.Objects(); }
  const QList<ControlDesign::Connection>& Connections() const { return registry_.Connections(); }
  void NoteHandlerCall(int connection) { registry_.NoteCall(connection); }

  // ---- The controls: one typed accessor each; the arrays take the member index (null for an
  // index that has no member).
#define WINPREFS_ACCESSOR(kind, Type, name, designClass, parent, page) \
  Type* name() const { return name##_; }
#define WINPREFS_ARRAY_ACCESSOR(kind, Type, name, index, designClass, parent, page)
  WINPREFS_CONTROLS(WINPREFS_ACCESSOR, WINPREFS_ARRAY_ACCESSOR)
#undef WINPREFS_ACCESSOR
#undef WINPREFS_ARRAY_ACCESSOR
  prefs::cGroupHeader* cGroupHeader(int index) const;
  prefs::popTrackInfo* popTrackInfo(int index) const;

  // ---- The window's own state.
  bool bLoading = false;  // a pane is being filled from the settings
  bool bChangedTransitions = false;
  double dTransitionDurationBackup = 0;
  bool bLightArtBackup = false;
  bool bAutoCropBackup = false;
  bool bMouseDragTransitions = false;
  QString sKeyBuffer;
  qint64 iLastKeyDown = 0;  // ticks
  QList<int> iLoadedList;   // load codes of the panes filled so far
  PicturePtr pCGbadge;
  QString sSelectedFont;
  bool bFontChosen = false;  // the user picked a row of the font popup
  int iThemeBackup = 0;
  bool bBrowserNeedsShow = false;
  QString sBlankArtRef;
  bool bUseBlankArt = false;
  bool bSolidTagsbackup = false;
  int iThemeDynamicTypeBackup = 0;
  PicturePtr pCustArt;

  // ---- The frame: toolbar, panes and height.
  // Appends a toggle item that shows page `pane`; the item of the stored pane comes pushed and
  // titles the window.
  void AddToolbarItem(const QString& caption, const PicturePtr& icon, int pane);
  // Fills the pane of page `page` from the settings unless this opening filled it already (the
  // Presentation page under its code for the sections' state). Leaves the wheel showing.
  void Load(int page);
  // Fits the window's height to the visible controls of page `page` and moves the bottom
  // controls to the new bottom edge.
  void UpdateHeight(int page);
  // Writes every pane filled during this opening back to the settings, stores them and brings
  // the program in line with them.
  void Save();

  // ---- The Presentation pane's top part.
  // Expands the pane to its sections (the transitions only with Option or Shift held) or collapses
  // it, filling the sections the first time, and fits the height.
  void TogglePresentationMoreVisible();
  // Fills the font popup and selects the stored font.
  void LoadFonts();
  // The steps of the collapsed pane's code.
  void LoadPresentationBasics();
  void SavePresentationBasics(PrefsSaveMarks& marks);

  // ---- The group headers: the backdrop of a header `width` x `height` points at `multiple`
  // pixels a point, with `title` centred in its bar.
  static PicturePtr GroupHeaderBackdrop(int width, int height, int multiple, const QString& title);

  // ---- The Track Tags section (part of the expanded pane's steps).
  // Fills `menu` with a row per tag code (a separator for a code that is no tag), each row
  // carrying its code, and selects the last row of `current`; none when no row has it.
  static void PopulateTrackPopup(PopupMenu* menu, const QString& current, const QStringList& codes);
  void LoadTrackTags();
  void SaveTrackTags(PrefsSaveMarks& marks);

  // ---- The Empty Album Art section (first of the expanded pane's steps).
  void LoadBlankArt();
  void SaveBlankArt(PrefsSaveMarks& marks);
  // Rebuilds the rows of popBlankArt from sBlankArtRef and bUseBlankArt; with `reload` the
  // remembered picture is opened again and previewed.
  void RenderPopBlank(bool reload);
  // Makes the preview from `picture`, or from the built-in picture when there is none.
  void UpdateAlbumArtImage(const PicturePtr& picture);

  // ---- The Transitions section (last of the expanded pane's steps).
  void LoadTransitions();
  void SaveTransitions(PrefsSaveMarks& marks);
  void LoadTransitionList();
  void AddEntry(const QString& name, int id);
  // Rates the selected row from the pointer's distance to the list's left edge.
  void ClickSelectedSlider();
  void PopFlipAdd(const QString& label, int seconds);
  double GetTransitionDurationFromPopup() const;
  // The selected row of listTransition, or -1.
  int SelectedTransitionRow() const;
  // ---- The Kiosk pane (code 3).
  void LoadKiosk();
  void SaveKiosk(PrefsSaveMarks& marks);
  // Sets the enabled states of the browser controls from the boxes as they stand.
  void ApplyKioskEnabledStates();
  // Fills the playlist list from the playlist list and the kiosk black list; writes it back.
  void LoadPlaylistList();
  void SavePlaylistList();

  // ---- The General pane (code 0).
  void LoadGeneral();
  void SaveGeneral(PrefsSaveMarks& marks);
  // ---- The Virtual DJ pane (code 2).
  void LoadVirtualDJ();
  void SaveVirtualDJ(PrefsSaveMarks& marks);
  // The frequency popup follows the two announce boxes, the volume slider "Relative to iTunes".
  void ApplyVirtualDJEnabledStates();
  // ---- The Browser pane (code 4).
  void LoadBrowser();
  void SaveBrowser(PrefsSaveMarks& marks);
  // Appends a row of `seconds` to popBrowserTimeout, selected when it is the stored timeout.
  void PopBrowserIdleAdd(const QString& text, int seconds);
  // ---- The Advanced pane (code 5).
  void LoadAdvanced();
  void SaveAdvanced(PrefsSaveMarks& marks);
  // ---- The Network pane (code 6).
  void LoadNetwork();
  void SaveNetwork(PrefsSaveMarks& marks);
  // Appends a country row tagged with its shop suffix, selected when it is the stored one.
  void AddLocation(const QString& name, const QString& code);
  // Shows the web remote's address as a link, or a grey placeholder saying why there is none.
  void SetupWebRemoteAddressLink();

  // ---- The window's events.
  void Event_Activate();
  void Event_Deactivate();
  void Event_Open();
  void Event_Close();

  // ---- The controls' events, each named after the control and the event; the control comes
  // first. An event that answers the control returns False here unless said otherwise.
  void view_Change(PagePanel* panel);
  bool stTransMessage_MouseDown(Label* label, int x, int y);
  void chkVirtualDJmedia_Action(CheckBox* box);
  void btnSpeakTest_Action(PushButton* button);
  void chkVirtualDJstream_Action(CheckBox* box);
  void chkVirtualDJvolumerelative_Action(CheckBox* box);
  void btnOpenTTS_Action(PushButton* button);
  void cGroupHeader_Open(prefs::cGroupHeader* header);
  void cGroupHeader_Paint(prefs::cGroupHeader* header, Graphics& g, const QList<QRect>& areas);
  void popTransitionDuration_Change(PopupMenu* menu);
  void btnPreview_Action(PushButton* button);
  bool stTransMessage1_MouseDown(Label* label, int x, int y);
  bool listTransition_CellTextPaint(Listbox* list, Graphics& g, int row, int column, int x, int y);
  bool listTransition_CellClick(Listbox* list, int row, int column, int x, int y);
  void listTransition_Change(Listbox* list);
  bool listTransition_KeyDown(Listbox* list, const QString& key);
  void popFont_Change(PopupMenu* menu);
  void chkKioskMode_Action(CheckBox* box);
  void chkKioskHasBrowser_Action(CheckBox* box);
  void chkKioskAllowPlayControl_Action(CheckBox* box);
  void btnKioskPassword_Action(PushButton* button);
  void btnWarnReset_Action(PushButton* button);
  void btnViewReset_Action(PushButton* button);
  void btnClearCaches_Action(PushButton* button);
  void popBlankArt_Change(PopupMenu* menu);
  void cBlankArtDisplay_Paint(Canvas* canvas, Graphics& g, const QList<QRect>& areas);
  void chkSolidTags_Action(CheckBox* box);
  void bvlTogglePresentationMore_Action(BevelButton* button);
  bool listKioskPlaylists_CellTextPaint(Listbox* list, Graphics& g, int row, int column, int x, int y);
  void listKioskPlaylists_CellAction(Listbox* list, int row, int column);
  void chkKioskBrowserShowPlaylists_Action(CheckBox* box);
  void chkKioskAllowInfo_Action(CheckBox* box);
  void chkDarkMode_Action(CheckBox* box);
  void chkWebRemote_Action(CheckBox* box);
  void Label9_Open(Label* label);
  bool lblWebRemoteAddress_MouseDown(Label* label, int x, int y);
  void lblWebRemoteAddress_MouseUp(Label* label, int x, int y);
  void lblWebRemoteAddress_Open(Label* label);
  void lblWebRemoteAddress_MouseEnter(Label* label);
  void lblWebRemoteAddress_MouseExit(Label* label);
  void btnOK_Action(PushButton* button);
  void btnCancel_Action(PushButton* button);
  void tmrMouseDrag_Action(Timer* timer);
  void tmrSpeechStop_Action(Timer* timer);
  void tmrKioskPlaylist_Action(Timer* timer);
  void cCustomBack_Changed(ColorsPicker* picker);
  void cCustomBack_Open(ColorsPicker* picker);
  void cCustomTitle_Changed(ColorsPicker* picker);
  void cCustomTitle_Open(ColorsPicker* picker);
  void cRemoteInfo_Paint(HoverCanvas* canvas, Graphics& g, const QList<QRect>& areas);
  void cRemoteInfo_MouseExit(HoverCanvas* canvas);
  void cRemoteImage_Paint(Canvas* canvas, Graphics& g, const QList<QRect>& areas);
  void cRemoteImage_Open(Canvas* canvas);
  bool cRemoteImage_MouseDown(Canvas* canvas, int x, int y);
  void cRemoteImage_MouseUp(Canvas* canvas, int x, int y);
  void cRemoteImage1_Paint(Canvas* canvas, Graphics& g, const QList<QRect>& areas);
  void cRemoteImage1_Open(Canvas* canvas);
  bool cRemoteImage1_MouseDown(Canvas* canvas, int x, int y);
  void cRemoteImage1_MouseUp(Canvas* canvas, int x, int y);
  void cRemoteInfoHover_Paint(HoverCanvas* canvas, Graphics& g, const QList<QRect>& areas);
  void cRemoteInfoHover_Open(HoverCanvas* canvas);
  void cRemoteInfoHover_MouseEnter(HoverCanvas* canvas);
  void cRemoteInfoHover_MouseExit(HoverCanvas* canvas);
  void ToolbarPrefs1_Action(ToolbarPrefs* toolbar, ToolButton* item);
  void chkAllSpaces_Open(CheckBox* box);
  void chkAppleRemotecapture_Open(CheckBox* box);
  void Label7_Open(Label* label);
  bool StaticText57_MouseDown(Label* label, int x, int y);
  void StaticText57_MouseUp(Label* label, int x, int y);
  void StaticText57_Open(Label* label);
  void StaticText57_MouseEnter(Label* label);
  void StaticText57_MouseExit(Label* label);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  winPreferences();

  // Raises each control's Open, in creation order, before the window's own.
  void OpenControls();
  // Puts back the font, theme and solid tag lines that the window previews on the main window.
  void RevertPreviews();
  // Acts on the marks the save steps set, each once, in a fixed order.
  // listLook: the list's look before the steps ran, where the list fades from.
  static void ApplySaveMarks(PrefsSaveMarks marks, const QImage& listLook);
  // The toolbar item that shows `pane`, or null.
  ToolButton* ToolbarItemFor(int pane) const;
  void StopTimers();
  // The two ways out of "Other..." and "Custom" in popBlankArt.
  void ChooseBlankArt();
  void UseRememberedBlankArt();
  void CenterOnMainScreen();

  QWidget* content_ = nullptr;
  // Closing by OK or Cancel, which have settled the previews; any other close undoes them.
  bool closingByButton_ = false;
  // Closing by OK, which has brought the web remote in line with the stored setting.
  bool closingByOK_ = false;
  ControlDesign::Registry registry_;

  // The typed members the accessors return, set as the design tables build them.
#define WINPREFS_MEMBER(kind, Type, name, designClass, parent, page) Type* name##_ = nullptr;
#define WINPREFS_ARRAY_MEMBER(kind, Type, name, index, designClass, parent, page)
  WINPREFS_CONTROLS(WINPREFS_MEMBER, WINPREFS_ARRAY_MEMBER)
#undef WINPREFS_MEMBER
#undef WINPREFS_ARRAY_MEMBER
  // Members 1 to 3 (slot 0 stays empty) and 0 to 3.
  prefs::cGroupHeader* cGroupHeader_[4] = {};
  prefs::popTrackInfo* popTrackInfo_[4] = {};
  friend struct winPreferencesObjects;
};
