#pragma once

class BrowserPane;
class Frame;
class LyricsPane;
class NowPlaying;
class PlayerBar;
class Transitions;

// The main window's parts, as the answers that one part gets about the others (winMain<Part>Peers)
// reach them: the window builds the answers first, then the parts, and fills this in before any
// part runs. The answers so never include the window itself.
struct winMainParts {
  Frame* frame = nullptr;
  NowPlaying* nowPlaying = nullptr;
  Transitions* transitions = nullptr;
  PlayerBar* playerBar = nullptr;
  BrowserPane* browserPane = nullptr;
  LyricsPane* lyricsPane = nullptr;
};
