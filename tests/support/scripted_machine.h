// A freshly powered-on PC like power_on_test_machine's, whose input comes
// from a headless input script (the commands of docs/running.md), for the
// tests of screens that wait for clicks. Once the script has run out, the
// next poll for input throws platform::Stop, so such a test never hangs.
// Power it off with power_off_test_machine.
#pragma once
#include <filesystem>
#include <string>

namespace test_support {

// The script is written to `folder`/script.txt first.
void power_on_scripted_machine(const std::string& script, const std::filesystem::path& folder);

// The commands that click a place as a hand would: the pointer gets there a
// little before the press.
std::string click_at(int x, int y, const char* button = "left");

}  // namespace test_support
