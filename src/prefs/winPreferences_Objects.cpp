// The preferences window's object rows, one per entry of the list in winPreferencesControls.h.
#include "platform/ControlDesignObjectRow.h"
#include "prefs/winPreferences.h"
#include "prefs/winPreferences_Groups.h"

// Turns the control lists into tables of rows that describe how each control is made and which
// winPreferences member receives it. Each StepN function hands one list both row macros, and the
// list picks the plain or the array form per entry. The trailing comma belongs to the macro, so
// entries can follow one another inside an array initializer.
#define WINPREFS_OBJECT_ROW(kind, Type, name, designClass, parent, page) \
  CONTROLDESIGN_OBJECT_ROW(winPreferences, kind, Type, name, designClass, parent, page),

// An array member: made by its class's constructor that takes the index, registered as "name(index)".
#define WINPREFS_ARRAY_ROW(kind, Type, name, index, designClass, parent, page)                                 \
  ControlDesign::ObjectRow{#name "(" #index ")",                                                               \
                           ControlDesign::Kind::kind,                                                          \
                           designClass,                                                                        \
                           parent,                                                                             \
                           [](QWidget* p) -> QObject* { return new Type(index, p); },                          \
                           [](QObject* owner, QObject* object) {                                               \
                             static_cast<winPreferences*>(owner)->name##_[index] = static_cast<Type*>(object); \
                           },                                                                                  \
                           page},

std::span<const ControlDesign::ObjectRow> winPreferencesObjects::Step0() {
  // Static because the returned span only points at the rows: a plain local array would be gone on
  // return. It is built once, on the first call.
  static const ControlDesign::ObjectRow rows[] = {WINPREFS_CONTROLS_0(WINPREFS_OBJECT_ROW, WINPREFS_ARRAY_ROW)};
  return rows;
}

std::span<const ControlDesign::ObjectRow> winPreferencesObjects::Step1() {
  // An array entry such as cGroupHeader with index 1 would become the row "cGroupHeader(1)" and
  // fill cGroupHeader_[1].
  static const ControlDesign::ObjectRow rows[] = {WINPREFS_CONTROLS_1(WINPREFS_OBJECT_ROW, WINPREFS_ARRAY_ROW)};
  return rows;
}

std::span<const ControlDesign::ObjectRow> winPreferencesObjects::Step2() {
  static const ControlDesign::ObjectRow rows[] = {WINPREFS_CONTROLS_2(WINPREFS_OBJECT_ROW, WINPREFS_ARRAY_ROW)};
  return rows;
}

std::span<const ControlDesign::ObjectRow> winPreferencesObjects::Step3() {
  // Rows keep the order of the list's entries.
  static const ControlDesign::ObjectRow rows[] = {WINPREFS_CONTROLS_3(WINPREFS_OBJECT_ROW, WINPREFS_ARRAY_ROW)};
  return rows;
}

std::span<const ControlDesign::ObjectRow> winPreferencesObjects::Step4() {
  // The array takes its length from the list, which therefore needs at least one entry.
  static const ControlDesign::ObjectRow rows[] = {WINPREFS_CONTROLS_4(WINPREFS_OBJECT_ROW, WINPREFS_ARRAY_ROW)};
  return rows;
}
