#pragma once
// The object row of one entry of a window's construction list (an X-macro list of kind, class,
// name, design class and parent): the object is made by its class and kept in the window's typed
// member `name_`; what follows `parent` (a page of a page panel) completes the row. The windows'
// lists make their rows with this one macro.
#include "platform/ControlDesign.h"

#define CONTROLDESIGN_OBJECT_ROW(Window, kind, Type, name, designClass, parent, ...)                             \
  ControlDesign::ObjectRow {                                                                                     \
#name, ControlDesign::Kind::kind, designClass, parent, ControlDesign::Create < Type>,                        \
        [](QObject * owner,                                                                                      \
           QObject * object) { static_cast<Window*>(owner)->name##_ = static_cast<Type*>(object); }, __VA_ARGS__ \
  }
