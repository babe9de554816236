// The start program's full-screen scenes: the valley and the keeper's map
// (the keeper's part), the mountain and its gate (the guide's), and the
// slide show of the three companions' way to the fortress, which ends
// with the words that slide in and the way inside.
#pragma once
#include "tools/datagen/canvas.h"
#include "tools/datagen/intro/scene_painting.h"

namespace datagen::intro {

ColourImage valley_at_dawn();      // NT25
ColourImage keepers_map();         // NT24, its caption goes at (10, 160)
ColourImage mountain_from_afar();  // NT01
ColourImage gate_in_the_rock();    // NT03, its captions go at the bottom

ColourImage leaving_the_village();  // NT06
ColourImage through_the_forest();   // NT07
ColourImage over_the_river();       // NT08
ColourImage up_the_mountain();      // NT09
ColourImage fortress_in_sight();    // NT10
ColourImage storm_over_fortress(int flash);  // NT11 (0) and the lightning of NT12 to NT16 (1 to 5)
ColourImage before_the_gate();      // NT17: its top rows are the dark sky the words slide over
ColourImage gate_opens();           // NT19
ColourImage the_way_inside();       // NT21 below its words (rows 79 on)

}  // namespace datagen::intro
