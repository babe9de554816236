// Where the editor's clicks land: the zones in the order they are tested,
// bounds included; the first that matches acts.
#pragma once

namespace creation {

enum class EditorZone {
  none,
  leave,              // x 293 and more, y 175 and more
  hero_0,             // the hero columns' band, y 81..129: x 51..80,
  hero_1,             //   149..178
  hero_2,             //   247..276; elsewhere in the band: none
  previous_hero,      // the button row, y 61..80: x 3..25
  next_hero,          //   27..51
  previous_portrait,  //   100..124
  next_portrait,      //   126..148
  female,             //   190..214
  male,               //   216..238
  roll,               // x 150..194, y 14..34
  rename,             // x 5..98, y 14..33
};

EditorZone zone_at(int x, int y);

// What a click on the zone does to the party; true for the leave zone,
// which ends the editor. Rename asks for the name on the screen.
bool act_on_zone(EditorZone zone);

}  // namespace creation
