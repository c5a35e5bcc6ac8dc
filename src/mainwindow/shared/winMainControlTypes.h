#pragma once
// The classes of the rows of winMainControls.h, declared only: a part's controls struct is made
// from those rows and holds pointers, so it needs no control's header.

class Canvas;
class CooperativeThread;
class LargeList;
class MessageOverlay;
class PathNavigator;
class PlayerPosition;
class RateControl;
class StartupOverlay;
class SuicideDialog;
class TextField;
class Timer;
class TrackInfoDisplay;
class VirtualKeyboard;
class airplayMenuContainer;
class cButtonBlack;
class cDisplayCanvas;
class cImageButton;
class cLyricsView;
class cScalingSlider;
template <class Base>
class OwnedByWindow;

using WindowTimer = OwnedByWindow<Timer>;
using WindowThread = OwnedByWindow<CooperativeThread>;

// A row's class as a part holds it: a window-owned timer, thread or dialog is its plain class.
template <class Type>
struct PartControlOf {
  using type = Type;
};
template <class Base>
struct PartControlOf<OwnedByWindow<Base>> {
  using type = Base;
};
template <class Type>
using PartControl = typename PartControlOf<Type>::type;
