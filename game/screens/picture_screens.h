// Pictures shown until a click: a picture in the view window, and a
// full-screen portrait with its own colours, dissolved in and out.
#pragma once

namespace game {

// "NE" + picture + ".MCB" over the view, its colour 0 leaving the view showing.
void show_view_picture(int picture);

// "NP" + picture + ".MCP"; the floor's colours come back afterwards.
void show_portrait_picture(int picture);

}  // namespace game
