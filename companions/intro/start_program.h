// The start program: the launch check, the start-up, the setup screen and
// what follows it (settings saved, the card set up, the song started), the
// title and the narrated intro, and the one way out.
#pragma once

namespace companions::intro {

// Always 0.
int intro_main(int argc, char** argv);

}  // namespace companions::intro
