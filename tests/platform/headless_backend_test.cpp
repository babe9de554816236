#include "platform/backend/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <png.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/program.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/render.h"
#include "platform/vga.h"
#include "support/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
constexpr uint64_t ms = 1000000;

// Pixel i has its red, green and blue bytes at rgb[i * 3] onwards, with rows packed without
// padding. A width of 0 marks a failed read.
struct Png {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Reads an 8-bit RGB picture back; an empty picture when it cannot.
Png read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Png out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // Must come after the header is read, which sets the file's own format, and before the buffer is
  // sized, because PNG_IMAGE_SIZE depends on it: 320 by 200 in RGB needs 192000 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgb = std::move(rgb);
  return out;
}

// The real devices under a headless backend driven by a script given as text.
class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("headless_test", test_support::not_current);
    mem::reset();
    keyboard::clear();
    mouse::clear();
    machine::remove_backend();
    machine::reset_for_tests();
  }

  void TearDown() override {
    if (started_) power_off_devices();
    machine::remove_backend();
    machine::reset_for_tests();
    keyboard::clear();
    mouse::clear();
    folder_.reset();
  }

  std::string write_script(const std::string& text) {
    return folder_->put_text("script.txt", text).string();
  }

  void start(const std::string& script, uint64_t budget_ms = 600000) {
    Settings s;
    s.backend = BackendKind::headless;
    s.script_path = write_script(script);
    s.shots_dir = folder_->path().string();
    s.budget_ms = budget_ms;
    start_with(s);
  }

  void start_with(const Settings& s, std::string_view program = {}) {
    machine::install_backend(make_headless_backend(s, program));
    power_on_devices(0);
    started_ = true;
  }

  // Runs body until it stops the run; returns why.
  template <typename Body>
  StopReason run_until_stopped(Body body) {
    try {
      body();
    } catch (const Stop& stop) {
      // The flag must be up before the exception gets here, because the shut-down that follows
      // relies on it to make waits return at once.
      EXPECT_TRUE(machine::stopping());
      return stop.reason;
    }
    ADD_FAILURE() << "the run did not stop";
    return StopReason::window_closed;
  }

  // 64000 bytes are 320 * 200 pixels of one byte, a whole mode 13h picture. The backend counts
  // such a copy into video memory as a frame; what the source holds does not matter.
  void show_frame() { mem::copy(mem::vga_segment, 0, 0x2000, 0, 64000); }

  std::optional<test_support::ScratchFolder> folder_;
  bool started_ = false;
};

struct TimedKey {
  keyboard::Key key;
  uint64_t at_ns;
};

TEST_F(Headless, AProgramTakesItsOwnPartOfALauncherScript) {
  Settings s;
  s.backend = BackendKind::headless;
  s.script_path = write_script("program intro\nkey \"a\"\nprogram dungeon\nwait 10\nkey \"b\"\n");
  start_with(s, "dungeon");
  std::vector<uint8_t> got;
  StopReason why = run_until_stopped([&] {
    for (;;) got.push_back(keyboard::read_key().ch);
  });
  EXPECT_EQ(why, StopReason::script_exhausted);
  EXPECT_EQ(got, std::vector<uint8_t>{'b'});
}

TEST_F(Headless, KeysArriveAtTheirVirtualTimes) {
  start("wait 100\nkey \"a\"\ntype \"bc\"\nwait 50\nkey enter\n");
  std::vector<TimedKey> got;
  StopReason why = run_until_stopped([&] {
    for (;;) {
      keyboard::Key k = keyboard::read_key();
      got.push_back({k, machine::now_ns()});
    }
  });
  EXPECT_EQ(why, StopReason::script_exhausted);
  ASSERT_EQ(got.size(), 4u);
  const uint8_t chars[] = {'a', 'b', 'c', 13};
  // The type command puts a gap of 20 ms between its characters, so b comes at 100 together with
  // a, c at 120 and enter at 120 + 50 = 170.
  const uint64_t due[] = {100 * ms, 100 * ms, 120 * ms, 170 * ms};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].key.ch, chars[i]) << i;
    // No earlier than due, and only a few polls later.
    EXPECT_GE(got[i].at_ns, due[i]) << i;
    EXPECT_LT(got[i].at_ns, due[i] + ms / 10) << i;
  }
}

TEST_F(Headless, KeyPollsDoNotRunAheadOfAWait) {
  start("wait 5\nkey \"q\"\n");
  // Spinning on the buffer moves the clock only by the polls' cost.
  while (!keyboard::key_available()) ASSERT_LT(machine::now_ns(), 6 * ms);
  EXPECT_GE(machine::now_ns(), 5 * ms);
  EXPECT_EQ(keyboard::read_key().ch, 'q');
}

TEST_F(Headless, FramesHoldTheNextCommandUntilShown) {
  start("frames 2\nkey \"x\"\n");
  EXPECT_FALSE(keyboard::key_available());
  EXPECT_GE(machine::backend().next_due_ns(), 600000 * ms);  // nothing timed but the budget
  machine::wait_ms(1000);  // time alone does not release it
  EXPECT_FALSE(keyboard::key_available());
  show_frame();
  mem::copy(mem::vga_segment, 0, 0x2000, 0, 32000);  // half a picture is no frame
  EXPECT_FALSE(keyboard::key_available());
  show_frame();
  ASSERT_TRUE(keyboard::key_available());
  EXPECT_EQ(keyboard::read_key().ch, 'x');
}

TEST_F(Headless, FramesCountOnlyFromTheCommandOn) {
  start("wait 10\nframes 1\nkey \"x\"\n");
  show_frame();  // before the frames command runs
  show_frame();
  // Takes the script past its 10 ms wait. Two pictures are already shown by then, and one would be
  // enough if earlier ones counted.
  machine::wait_ms(20);
  EXPECT_FALSE(keyboard::key_available());
  show_frame();
  EXPECT_TRUE(keyboard::key_available());
}

TEST_F(Headless, ClickPressesThenReleasesThirtyMillisecondsLater) {
  start("wait 10\nclick 100 50\n");
  mouse::PressInfo press{};
  while ((press = mouse::press_info(0)).count == 0) machine::idle();
  uint64_t pressed_at = machine::now_ns();
  EXPECT_EQ(press.count, 1);
  // The script speaks of 320 columns and the mouse driver of 640, so x doubles from 100 to 200
  // while y stays.
  EXPECT_EQ(press.x, 200);
  EXPECT_EQ(press.y, 50);
  mouse::PressInfo release{};
  while ((release = mouse::release_info(0)).count == 0) machine::idle();
  uint64_t released_at = machine::now_ns();
  EXPECT_EQ(release.count, 1);
  EXPECT_GE(released_at - pressed_at, 30 * ms - ms / 10);
  EXPECT_LE(released_at - pressed_at, 30 * ms + ms / 10);
  EXPECT_EQ(mouse::press_info(1).count, 0);

  // The state shows the press and then the release; only then is the script over.
  EXPECT_EQ(mouse::state().buttons, 1);
  EXPECT_EQ(mouse::state().buttons, 0);
  EXPECT_EQ(run_until_stopped([] { mouse::state(); }), StopReason::script_exhausted);
}

TEST_F(Headless, TrailingWaitIsPartOfTheScript) {
  start("key \"a\"\nwait 30\n");
  EXPECT_EQ(keyboard::read_key().ch, 'a');
  EXPECT_FALSE(keyboard::key_available());
  EXPECT_EQ(run_until_stopped([] {
              for (;;) keyboard::read_key();
            }),
            StopReason::script_exhausted);
  EXPECT_GE(machine::now_ns(), 30 * ms);
  EXPECT_EQ(machine::exit_status_for(0), 3);
}

TEST_F(Headless, UnreadKeysKeepTheRunGoing) {
  start("key \"a\"\nkey \"b\"\n");
  machine::wait_ms(5);
  mouse::state();  // the script is over, but the program has input to take
  EXPECT_EQ(keyboard::read_key().ch, 'a');
  EXPECT_EQ(keyboard::read_key().ch, 'b');
  EXPECT_EQ(run_until_stopped([] { mouse::state(); }), StopReason::script_exhausted);
}

TEST_F(Headless, PlainWaitsDoNotExhaustTheScript) {
  start("key \"a\"\n", 200);
  // Ports and waits are no input polls: only the budget ends this.
  EXPECT_EQ(run_until_stopped([] {
              for (;;) {
                machine::wait_ms(7);
                machine::poll(PollKind::port);
              }
            }),
            StopReason::budget_exhausted);
}

TEST_F(Headless, NoScriptEndsAtTheFirstInputPoll) {
  Settings s;
  s.backend = BackendKind::headless;
  start_with(s);
  // A wait is no input poll, so even with nothing scripted it runs to its end; the keyboard check
  // after it stops the run.
  machine::wait_ms(5);
  EXPECT_EQ(run_until_stopped([] { keyboard::key_available(); }), StopReason::script_exhausted);
}

TEST_F(Headless, BudgetStopsAWaitExactlyAtItsEnd) {
  start("wait 100000\n", 50);
  // The wait would end at 10000 ms, but the budget cuts it at 50 and the clock stays there.
  EXPECT_EQ(run_until_stopped([] { machine::wait_ms(10000); }), StopReason::budget_exhausted);
  EXPECT_EQ(machine::now_ns(), 50 * ms);
  EXPECT_EQ(machine::exit_status_for(0), 4);
  // A stopped run's waits and polls return at once, so the shut-down cannot block.
  machine::wait_ms(10000);
  EXPECT_TRUE(keyboard::key_available());
}

TEST_F(Headless, BudgetStopsAProgramSpinningOnTheKeyboard) {
  start("wait 100000\nkey \"a\"\n", 40);
  EXPECT_EQ(run_until_stopped([] {
              while (!keyboard::key_available()) {
              }
            }),
            StopReason::budget_exhausted);
  EXPECT_GE(machine::now_ns(), 40 * ms);
  EXPECT_LT(machine::now_ns(), 41 * ms);
}

// The watch counts from the last frame, mode change or change of the
// picture seen at an input, to an input that comes after the watch's time;
// input that pauses for more than a sixth of that time starts it anew.
std::string keys(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key \"a\"\nwait 200\n";
  return s;
}

TEST_F(Headless, InputLongAfterThePictureLastChangedIsAHang) {
  enum class Shows { nothing, frames, drawing };
  struct Case {
    std::string script;
    Shows shows;
    StopReason expected;
  };
  const Case cases[] = {
      {keys(15), Shows::nothing, StopReason::no_frames},
      {keys(15), Shows::frames, StopReason::script_exhausted},
      {keys(15), Shows::drawing, StopReason::script_exhausted},
      {keys(6) + "wait 1500\n" + keys(6), Shows::nothing, StopReason::script_exhausted},
      {"wait 5000\n", Shows::nothing, StopReason::script_exhausted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shows));
    Settings s;
    s.backend = BackendKind::headless;
    s.script_path = write_script(c.script);
    s.hang_ms = 2000;
    start_with(s);
    EXPECT_EQ(run_until_stopped([&] {
                for (int i = 0;; ++i) {
                  machine::wait_ms(100);
                  if (c.shows == Shows::frames && i % 10 == 0) show_frame();
                  if (c.shows == Shows::drawing && i % 10 == 0) mem::fill(0xB800, uint16_t(2 * i), uint8_t('A' + i % 26), 1);
                  while (keyboard::key_available()) keyboard::read_key();
                }
              }),
              c.expected);
    if (c.expected == StopReason::no_frames) {
      EXPECT_EQ(machine::exit_status_for(0), 5);
    }
    power_off_devices();
    machine::remove_backend();
    machine::reset_for_tests();
    keyboard::clear();
    started_ = false;
  }
}

// SIGTERM and SIGINT stop the run at the next poll or wait as a closed
// window does, and leave the signal as it was once the backend goes.
TEST_F(Headless, EndSignalsAreAClosedWindow) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    struct sigaction before = {};
    sigaction(sig, nullptr, &before);
    start("wait 100000\n");
    machine::wait_ms(5);
    std::raise(sig);
    EXPECT_EQ(run_until_stopped([] { machine::wait_ms(10); }), StopReason::window_closed);
    EXPECT_EQ(machine::exit_status_for(0), 0);
    power_off_devices();
    machine::remove_backend();
    machine::reset_for_tests();
    started_ = false;
    struct sigaction now = {};
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before.sa_handler) << "the handler that was there before is back";
  }
}

TEST_F(Headless, QuitIsAClosedWindow) {
  start("key \"a\"\nquit\nkey \"b\"\n");
  EXPECT_EQ(run_until_stopped([] { keyboard::key_available(); }), StopReason::window_closed);
  // A closed window keeps the program's own status, unlike the 3 and 4 of a finished script and a
  // spent budget.
  EXPECT_EQ(machine::exit_status_for(7), 7);
}

TEST_F(Headless, ClockNeverGoesBack) {
  start("");
  Backend& b = machine::backend();
  EXPECT_EQ(b.now_ns(), 0u);
  b.pass_time_to(500);
  // A time already past leaves the clock at 500; charge then adds to it, 500 + 7 = 507.
  b.pass_time_to(200);
  EXPECT_EQ(b.now_ns(), 500u);
  b.charge(7);
  EXPECT_EQ(b.now_ns(), 507u);
}

TEST_F(Headless, ShotOfMode13hIsTheScreenThroughTheDac) {
  start("shot pic\n");
  vga::set_mode(vga::mode_13h);
  const uint8_t colours[] = {63, 0, 0, 0, 63, 0, 0, 0, 63, 63, 63, 63};
  vga::load_dac_block(1, 4, colours);
  uint8_t* screen = mem::at(mem::vga_segment, 0);
  for (int i = 0; i < 64000; ++i) screen[i] = uint8_t(1 + (i % 7) % 4);
  screen[0] = 0;  // the default colour 0 is black
  machine::wait_ms(1);

  Png png = read_png(folder_->path() / "pic.png");
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 200);
  render::Picture expected = render::current_screen();
  size_t mismatches = 0;
  for (size_t i = 0; i < 64000; ++i) {
    uint32_t p = expected.pixels[i];
    if (png.rgb[i * 3] != uint8_t(p >> 16) || png.rgb[i * 3 + 1] != uint8_t(p >> 8) ||
        png.rgb[i * 3 + 2] != uint8_t(p))
      ++mismatches;
  }
  EXPECT_EQ(mismatches, 0u);
  // The DAC's extremes, independent of how the renderer widens six bits.
  auto rgb_at = [&](size_t i) {
    return std::vector<int>{png.rgb[i * 3], png.rgb[i * 3 + 1], png.rgb[i * 3 + 2]};
  };
  EXPECT_EQ(rgb_at(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(rgb_at(1), (std::vector<int>{0, 255, 0}));      // 1 + 1 % 4 = 2
  EXPECT_EQ(rgb_at(3), (std::vector<int>{255, 255, 255}));  // 1 + 3 % 4 = 4
  EXPECT_EQ(rgb_at(4), (std::vector<int>{255, 0, 0}));      // 1 + 4 % 4 = 1
}

TEST_F(Headless, ShotOfTextModeIs640By400) {
  start("shot text\n");
  vga::set_mode(vga::mode_text);
  machine::wait_ms(1);
  Png png = read_png(folder_->path() / "text.png");
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 400);
}

TEST_F(Headless, ShotIntoAMissingFolderLetsTheRunGoOn) {
  Settings s;
  s.script_path = write_script("shot lost\nkey \"k\"\n");
  s.shots_dir = (folder_->path() / "no" / "such").string();
  start_with(s);
  ASSERT_TRUE(keyboard::key_available());
  EXPECT_EQ(keyboard::read_key().ch, 'k');
}

TEST_F(Headless, UnreadableOrBadScriptIsASettingsError) {
  Settings s;
  s.script_path = (folder_->path() / "missing.txt").string();
  try {
    make_headless_backend(s);
    FAIL() << "a missing script was accepted";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.variable, "KAVOST_SCRIPT");
  }
  s.script_path = folder_->path().string();  // a folder
  EXPECT_THROW(make_headless_backend(s), SettingsError);

  s.script_path = write_script("wait 5\n# fine\nkey \"a\"\nfly away\n");
  try {
    make_headless_backend(s);
    FAIL() << "a bad script was accepted";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.variable, "KAVOST_SCRIPT");
    EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform
