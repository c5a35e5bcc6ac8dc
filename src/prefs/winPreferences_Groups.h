#pragma once
#include <span>

#include "platform/ControlDesign.h"

// The design tables of the preferences window's five creation steps, in the order it builds them.
namespace winPreferencesGroups {

const ControlDesign::Group& Step0();
const ControlDesign::Group& Step1();
const ControlDesign::Group& Step2();
const ControlDesign::Group& Step3();
const ControlDesign::Group& Step4();

}  // namespace winPreferencesGroups

// The object rows of the five steps, made from the one list in winPreferencesControls.h. Each row
// also stores the new object in the window's typed member, which is why this is the window's friend.
struct winPreferencesObjects {
  static std::span<const ControlDesign::ObjectRow> Step0();
  static std::span<const ControlDesign::ObjectRow> Step1();
  static std::span<const ControlDesign::ObjectRow> Step2();
  static std::span<const ControlDesign::ObjectRow> Step3();
  static std::span<const ControlDesign::ObjectRow> Step4();
};
