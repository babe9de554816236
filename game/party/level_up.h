// Levels: a hero rises one level when the experience passes the threshold
// of the current level. The tests run only after the kill cloud, which the
// main loop plays in the frame a monster died, and at the end of a rest.
#pragma once
#include <cstdint>

namespace game {

constexpr uint8_t level_up_message_frames = 50;

// The experience a hero of this level must pass; 2000000 for levels 0 and
// 18 on.
int32_t level_threshold(int level);

// At most one level: hit-point maximum + 15, magic maximum + 20, then
// random 0 to 9 onto the magic maximum and another onto the hit-point
// maximum, then attack and armour anew. The current values and the hero's
// life are not looked at. True when the hero rose.
bool check_level_up(int hero);

// Tests all three heroes; "LEVELAUFSTIEG !" when any rose.
void check_party_level_ups();

// Seven frames of the cloud over the dead monster (EMS slot 19) while the
// world keeps moving, then the level tests. Clears monster_killed.
void kill_cloud();

}  // namespace game
