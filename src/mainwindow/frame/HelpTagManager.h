#pragma once

// The help tags (tooltips) the program shows.
namespace HelpTagManager {

// Takes down the help tag that is showing, if any.
void HideTag();

}  // namespace HelpTagManager
