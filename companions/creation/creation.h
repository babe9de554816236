// The party-creation program: a title, then an editor for the three heroes
// of the party file, which it writes back when the player leaves through the
// leave zone (and only then: a closed window or an ended script leaves the
// file as it was).
#pragma once

namespace creation {

// Reads no arguments; returns the exit code, 0.
int creation_main(int argc, char** argv);

}  // namespace creation
