#include "companions/common/input_line.h"

namespace companions {

void input_line(int x, int y, int max_len, int prompt_x, int prompt_y) {
  lib::input_line_as(companion_input_line_look, x, y, max_len, prompt_x, prompt_y);
}

}  // namespace companions
