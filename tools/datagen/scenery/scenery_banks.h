// The sprite banks of the first-person view that do not belong to a floor:
// the figures of cell types 122 to 124 (bank 50, EMS slot 0), the crypt
// decorations of families 240 and 244 (bank 4, slot 1), the chest of cell
// type 7, the event square's two frames, the splashes and the panel's torch.
#pragma once
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/picture_writers.h"

namespace datagen::scenery {

// Sprites 0, 1, 2: near, middle, far.
std::vector<Canvas> paint_figures();
// The crypt's figures in their place (bank 60, slot 0): stone sarcophagi.
std::vector<Canvas> paint_sarcophagi();
std::vector<Canvas> paint_chests();
// 0 to 8 family 240, 9 to 17 family 244: the front faces near, middle, far,
// then the side faces of slots 16, 18, 11, 13, 6 and 8.
std::vector<Canvas> paint_crypt_decorations();
// Two frames at each depth: 0 and 1 near, 2 and 3 middle, 4 and 5 far.
std::vector<Canvas> paint_event_squares();
// 0 the large and 1 the small splash of a hit on the party, 2 and 3 the
// two frames of a missile's impact.
std::vector<Canvas> paint_splashes();
// Five frames of the torch on the panel.
std::vector<Canvas> paint_panel_torch();

struct BankFile {
  std::string name;
  Bytes bytes;
};
// "NSC50.PEM", "NSC4.PEM", "NKISTE.PEM", "NTELE.PEM", "NKNALL.PEM", "NF.PEM".
std::vector<BankFile> scenery_bank_files();

}  // namespace datagen::scenery
