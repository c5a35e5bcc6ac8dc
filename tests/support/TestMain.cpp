// Entry point of the test programs of the features and the application: they run with the hooks by
// which the lower layers reach up installed, as the application installs them at start.
#include "app/LayerHooks.h"
#include "bridge/iTunesAccessManager.h"
#include "mainwindow/nowplaying/artwork/GenericArtAhead.h"
#include "support/TestProgram.h"

int main(int argc, char** argv) {
  return TestProgram::Run(argc, argv,
                          {.install = LayerHooks::Install,
                           .beforeEachTest =
                               [] {
                                 // A browser with no rows asks for the player to be started. A real player
                                 // started from a test would outlive it and keep its output open; a test
                                 // that wants launches installs its own.
                                 iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
                               },
                           // As the program does at its end: a worker still painting when the
                           // application object goes would paint with a toolkit already gone.
                           .afterAllTests = [] { GenericArtAhead::WaitForWorkers(); }});
}
