// The title: the first picture faded out, then two logo strips that rise
// from the bottom edge over their backgrounds, each frame straight after
// the last.
#pragma once

namespace companions::intro {

// Leaves "QLV0.MCP" in buffer 1 and the screen black with the palette
// faded out.
void show_title_sequence();

}  // namespace companions::intro
