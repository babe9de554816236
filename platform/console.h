// The console library's text-mode calls: text mode, cursor placement, output
// on the text screen, and key input without echo.
#pragma once
#include <string_view>

namespace platform::console {

void textmode();                 // text mode 3 (80 x 25)
void gotoxy(int col, int row);   // 1-based, as the console library counts
void cputs(std::string_view cp437_text);
void cprintf_int(const char* format, int value);  // one %d-style field, for the programs' messages

// getch: a key without echo; an extended key gives 0, then its scan code.
int getch();
bool kbhit();

void reset();  // for tests

}  // namespace platform::console
