#include "companions/common/pointer.h"

namespace companions {

namespace {

constexpr int right_button = 1;

}  // namespace

void wait_for_click() { lib::wait_for_click_calling(&lib::print_pointer_position); }

void pointer_right_press_info() { lib::pointer_press_info(right_button); }

}  // namespace companions
