// Entry point of the lower layers' test programs (platform, core, bridge, controls, player): each
// links its own layer and those below it, and nothing installs the application's wiring, so a layer
// that leans on the layers above it, or a hook's fallback that the program never takes, shows here.
#include "support/TestProgram.h"

int main(int argc, char** argv) { return TestProgram::Run(argc, argv); }
