// The one lock of the emulated PC. Whoever holds it may run the PC: the main
// thread while the program runs, the sound output's thread while it renders
// samples and delivers the interrupts that fall into them. The program lets
// the other side in only where a real PC could interrupt it anyway: at its
// polls and waits (see machine.cpp). The interrupt flag is a separate count
// on top (cpu.h): with it off, the sound side may render but delivers nothing.
//
// Recursive per thread, and fair: a thread that offers the lock to a waiter
// gets it back only after the waiter has had its turn.
#pragma once

namespace platform::emulator_lock {

void acquire();
void release();
bool held_here();

// The holder lets a waiting thread have one turn; no-op when nobody waits
// or this thread does not hold the lock.
void let_waiting_in();

struct Hold {
  Hold() { acquire(); }
  ~Hold() { release(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

// Gives the lock up entirely (whatever the depth) for the scope, and takes
// it back at the same depth; no-op when this thread does not hold it.
class Released {
 public:
  Released();
  ~Released();
  Released(const Released&) = delete;
  Released& operator=(const Released&) = delete;

 private:
  int depth_;
};

}  // namespace platform::emulator_lock
