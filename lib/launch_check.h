// The launch check of the start program and the game: both refuse to run
// unless the launcher passed them the installation's token as their first
// argument. The token is a build setting; it is never printed.
#pragma once
#include <string_view>

namespace lib {

// The token the build was configured with.
std::string_view launch_token();

// Exact, case-sensitive comparison of the first argument with the token as
// whole strings: a missing, shorter or longer argument differs.
bool launch_token_matches(int argc, char** argv, std::string_view token);

// The refusal: a line naming the program on stderr, text mode 3, the
// message (no line end), one key.
void refuse_launch(const char* program);

}  // namespace lib
