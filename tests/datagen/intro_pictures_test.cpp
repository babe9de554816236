// The start program's pictures: the setup screen under its zones and
// underlines, the title strips and their backdrop, the talking heads'
// mouths over their faces, captions that hold their voices' words, the
// words that slide in, and the palettes each group is shown in.
#include "tools/datagen/intro/intro_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "companions/intro/setup_layout.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/intro/intro_text.h"
#include "tools/datagen/intro/talking_heads.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/text_source.h"

namespace datagen::intro {
namespace {

namespace fs = std::filesystem;
namespace layout = companions::intro;

const fs::path data_folder = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data";

const std::vector<uint8_t>& font() {
  static const std::vector<uint8_t> f = read_font_source(data_folder / "fonts" / "z66.txt");
  return f;
}
const std::vector<sounds::NarrationLine>& narration() {
  static const auto n = sounds::read_narration(data_folder / "sounds" / "narration.txt");
  return n;
}
const std::map<std::string, IntroPicture>& pictures() {
  static const auto all = [] {
    std::map<std::string, IntroPicture> m;
    for (IntroPicture& p : intro_pictures(font(), narration())) m.emplace(p.name, std::move(p));
    return m;
  }();
  return all;
}
const Canvas& picture(const std::string& name) { return pictures().at(name).picture; }

int count_in(const Canvas& c, Rect r, bool (*pred)(uint8_t)) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += pred(c.at(x, y));
  return n;
}

TEST(IntroPictures, EveryFileTheStartProgramOpensIsThereInItsSpelling) {
  std::vector<std::string> expected = {"RPGSOU.MCP", "QLV1.MCP",  "QLV0.MCP",  "QLV2.MCP", "NT25.MCP", "NT26.MCP",
                                       "NT26a.MCP",  "NT22.MCP",  "NT24.MCP",  "NT01.MCP", "NT03.MCP", "NT03A.MCP",
                                       "NT04.MCP",   "NT05.MCP",  "NT19.MCP",  "NT21.MCP"};
  for (int n = 6; n <= 17; ++n) expected.push_back("NT" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".MCP");
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> names;
  for (const auto& [name, p] : pictures()) names.push_back(name);
  EXPECT_EQ(names, expected);
}

// --- the setup screen ---------------------------------------------------------------

TEST(SetupScreenPicture, NoPixelUnderAnUnderlineHasTheUnderlinesColours) {
  const Canvas& c = picture("RPGSOU.MCP");
  struct Line {
    layout::Span x;
    int y;
  };
  std::vector<Line> lines = {{layout::sound_on_line, layout::sound_line_y}, {layout::sound_off_line, layout::sound_line_y}};
  for (const auto& p : layout::port_choices) lines.push_back({p.line_x, layout::port_line_y});
  for (const auto& i : layout::irq_choices) lines.push_back({i.line_x, layout::irq_line_y});
  for (const Line& l : lines)
    for (int x = l.x.from; x <= l.x.to; ++x) {
      ASSERT_NE(c.at(x, l.y), layout::sound_line_colour) << x << ", " << l.y;
      ASSERT_NE(c.at(x, l.y), layout::choice_line_colour) << x << ", " << l.y;
    }
}

TEST(SetupScreenPicture, EveryChoiceHasItsLabelInsideItsZone) {
  const Canvas& c = picture("RPGSOU.MCP");
  auto label = [](uint8_t v) { return v == palette::white || palette::gold.holds(v); };
  std::vector<Rect> zones;
  auto rect = [](layout::Span x, layout::Span y) { return Rect{x.from, y.from, x.to - x.from + 1, y.to - y.from + 1}; };
  for (const layout::Zone& z : {layout::sound_on_zone, layout::sound_off_zone, layout::ok_zone}) zones.push_back(rect(z.x, z.y));
  for (const auto& p : layout::port_choices) zones.push_back(rect(p.zone_x, layout::port_row.y));
  for (const auto& i : layout::irq_choices) zones.push_back(rect(i.zone_x, layout::irq_row.y));
  for (const Rect& z : zones) EXPECT_GT(count_in(c, z, label), 6) << "zone at " << z.x << ", " << z.y;
}

TEST(SetupScreenPicture, ItsPaletteIsTheGamesWithABrightUnderlineColour) {
  const lib::Palette& own = setup_screen_palette();
  const lib::Palette& game = palette::game_palette();
  for (int i = 0; i < 256; ++i) {
    const bool same = std::equal(own.begin() + i * 3, own.begin() + i * 3 + 3, game.begin() + i * 3);
    EXPECT_EQ(same, i != layout::choice_line_colour) << i;
  }
  EXPECT_GE(own[layout::choice_line_colour * 3] + own[layout::choice_line_colour * 3 + 1], 90) << "bright";
}

// --- the title ------------------------------------------------------------------------

TEST(TitlePictures, TheStripsHaveColourZeroAroundThemAndTheBackdropKeepsTheTitle) {
  const Canvas& strips = picture("QLV0.MCP");
  auto zero = [](uint8_t v) { return v == 0; };
  auto painted = [](uint8_t v) { return v != 0; };
  EXPECT_GT(count_in(strips, title_strip, painted), 1000);
  EXPECT_GT(count_in(strips, subtitle_strip, painted), 100);
  EXPECT_EQ(count_in(strips, {0, 40, 320, 115}, painted), 0) << "rows 40 to 154";
  EXPECT_EQ(count_in(strips, {100, 155, 220, 16}, painted), 0) << "beside the subtitle";
  EXPECT_EQ(count_in(strips, {0, 171, 320, 29}, painted), 0) << "below it";
  EXPECT_GT(count_in(strips, title_strip, zero), 1000) << "the backdrop shows between the letters";
  const Canvas& backdrop = picture("QLV2.MCP");
  for (int y = 0; y < title_strip.h; ++y)
    for (int x = 0; x < title_strip.w; ++x)
      if (strips.at(x, y) != 0) {
        ASSERT_EQ(backdrop.at(x, title_strip_rest_y + y), strips.at(x, y)) << x << ", " << y;
      }
}

// --- the talking heads ---------------------------------------------------------------

TEST(TalkingHeadPictures, EachMouthFrameChangesOnlyTheMouthOfItsFace) {
  for (const char* face_name : {"NT26.MCP", "NT03A.MCP"}) {
    SCOPED_TRACE(face_name);
    const Canvas& face = picture(face_name);
    const Canvas& frames = picture(std::string(face_name) == "NT26.MCP" ? "NT26a.MCP" : "NT04.MCP");
    int changed[2] = {0, 0}, at_the_lips[2] = {0, 0};
    for (int f = 0; f < 2; ++f) {
      const Rect at = mouth_frame_places[f];
      for (int y = 0; y < at.h; ++y)
        for (int x = 0; x < at.w; ++x) {
          const uint8_t v = frames.at(at.x + x, at.y + y);
          if (v == 0) continue;
          ++changed[f];
          const int fx = mouth_window.x + x, fy = mouth_window.y + y;
          EXPECT_NE(face.at(fx, fy), v) << "a frame pixel that changes nothing";
          EXPECT_TRUE(fx > 30 && fx < 115) << "outside the face: " << fx;
          at_the_lips[f] += fy >= 104 && fy <= 122 && fx >= 60 && fx <= 84;
        }
    }
    EXPECT_GT(at_the_lips[0], 40);
    EXPECT_GT(at_the_lips[1], at_the_lips[0]);
    EXPECT_GT(changed[1], changed[0]) << "the second frame opens the mouth wider";
    // Nothing outside the two frames.
    int outside = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool in = y >= 134 && y < 199 && (x < 141 || (x >= 147 && x < 288));
        outside += !in && frames.at(x, y) != 0;
      }
    EXPECT_EQ(outside, 0);
  }
}

// --- captions -----------------------------------------------------------------------------

TEST(IntroCaptions, EachIsAFullPanelOfItsVoicesWords) {
  for (const Caption& cap : captions()) {
    SCOPED_TRACE(std::string(cap.sheet) + " " + cap.voices[0]);
    const Canvas& sheet = picture(std::string(cap.sheet) + ".MCP");
    EXPECT_EQ(count_in(sheet, cap.place, [](uint8_t v) { return v == 0; }), 0) << "opaque over the picture";
    EXPECT_GT(count_in(sheet, cap.place, [](uint8_t v) { return v == palette::bone.at(15); }), 20) << "words";
  }
  const Caption& keeper = captions().front();
  EXPECT_EQ(caption_words(keeper, narration()),
            cp437_text("Hört mich an, Fremde. Ich bin der Hüter dieses Tals. Ein Schatten liegt über unserem Land.", "test"));
}

TEST(IntroCaptions, AVoiceTheNarrationLacksStopsTheBuild) {
  const Caption missing{"NT22", {0, 0, 100, 20}, {"NV8.VOC", "NV99.VOC"}};
  EXPECT_THROW(caption_words(missing, narration()), SourceError);
}

TEST(CaptionText, WordsWrapIntoTheWidthAndTooMuchTextIsRefused) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ab cd", 27, {"ab cd"}},  // 2 x 6 + 3 + 2 x 6
      {"ab cd", 26, {"ab", "cd"}},
      {"  ab   cd  ef ", 200, {"ab cd ef"}},
      {"", 50, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap_words(c.text, c.width), c.lines) << c.text << " / " << c.width;
  EXPECT_THROW(wrap_words("abcdef", 35), SourceError) << "a word wider than a line";
  Canvas c(320, 200);
  EXPECT_NO_THROW(caption_panel(c, {0, 0, 100, 17}, font(), "one line", "test"));
  EXPECT_THROW(caption_panel(c, {0, 0, 100, 17}, font(), "a longer text that needs two lines", "test"), SourceError);
}

// --- the last picture ---------------------------------------------------------------------

TEST(LastPicture, ItsTopRowsAreWordsOverColourZeroAndItsSceneBelow) {
  const Canvas& last = picture("NT21.MCP");
  auto painted = [](uint8_t v) { return v != 0; };
  auto zero = [](uint8_t v) { return v == 0; };
  EXPECT_EQ(count_in(last, {0, 0, 320, 1}, painted), 0);
  const Rect sliding{0, sliding_rows_first, 320, sliding_rows_last - sliding_rows_first + 1};
  EXPECT_GT(count_in(last, sliding, painted), 1500) << "the words";
  EXPECT_GT(count_in(last, sliding, zero), 15000) << "the picture under them shows";
  EXPECT_EQ(count_in(last, {0, sliding_rows_last + 1, 320, 200 - sliding_rows_last - 1}, zero), 0);
}

// --- palettes ------------------------------------------------------------------------------

TEST(IntroPictures, EveryGroupSharesThePaletteItIsShownIn) {
  for (const auto& [name, p] : pictures()) {
    if (name == "RPGSOU.MCP") continue;
    EXPECT_EQ(p.palette, palette::game_palette()) << name;
    // Colour 255 keeps its colour through a fade: nothing but the setup screen's line uses it.
    EXPECT_EQ(count_in(p.picture, {0, 0, 320, 200}, [](uint8_t v) { return v == 255; }), 0) << name;
  }
}

}  // namespace
}  // namespace datagen::intro
