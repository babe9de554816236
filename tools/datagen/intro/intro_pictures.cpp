#include "tools/datagen/intro/intro_pictures.h"

#include <filesystem>

#include "companions/intro/setup_layout.h"
#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/intro/intro_text.h"
#include "tools/datagen/intro/story_scenes.h"
#include "tools/datagen/intro/talking_heads.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen::intro {

namespace {

namespace pal = palette;
namespace layout = companions::intro;

constexpr uint8_t choice_line_colour = layout::choice_line_colour;

Rect rect_of(const layout::Zone& z) { return {z.x.from, z.y.from, z.x.to - z.x.from + 1, z.y.to - z.y.from + 1}; }

void centred(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, int x0, int x1, int y, uint8_t colour) {
  int x = (x0 + x1 + 1 - text_width(text)) / 2;
  paint_text(c, font, text, x + 1, y + 1, pal::grey.at(0));
  paint_text(c, font, text, x, y, colour);
}

void raised(Canvas& c, Rect r) { bevel(c, r, pal::stone.at(7), pal::stone.at(11), pal::stone.at(3)); }
void sunken(Canvas& c, Rect r) { bevel(c, r, pal::stone.at(3), pal::stone.at(1), pal::stone.at(7)); }

const BigText button_text{2, 2, pal::gold.first, pal::gold.count, pal::wood.at(1)};
const BigText title_text{2, 2, pal::gold.first, pal::gold.count, pal::wood.at(1)};

template <size_t N>
void choice_row(Canvas& c, const std::vector<uint8_t>& font, const layout::Zone& row, const char* label,
                const std::array<layout::RowChoice, N>& choices, const char* const* names) {
  sunken(c, rect_of(row));
  paint_text(c, font, label, 8, row.y.from + 5, pal::gold.at(12));
  for (size_t i = 0; i < N; ++i)
    centred(c, font, names[i], choices[i].line_x.from, choices[i].line_x.to, row.y.from + 4, pal::white);
}

Canvas caption_sheet(const std::string& sheet, const std::vector<uint8_t>& font,
                     const std::vector<sounds::NarrationLine>& narration) {
  Canvas c(320, 200);
  for (const Caption& cap : captions())
    if (sheet == cap.sheet) caption_panel(c, cap.place, font, caption_words(cap, narration), sheet + " " + cap.voices[0]);
  return c;
}

// QLV0: the title strip at the top, the subtitle strip below; colour 0 elsewhere.
Canvas title_strips(const std::vector<uint8_t>& font) {
  Canvas c(320, 200);
  const BigText logo{6, 4, pal::gold.first, pal::gold.count, pal::crimson.at(1)};
  big_text(c, font, "KAVOST", (320 - big_text_width("KAVOST", logo)) / 2, 5, logo);
  // Lines beside the letters, as an engraving's.
  for (int y : {18, 22}) {
    fill_rect(c, {8, y, 40, 1}, pal::gold.at(9));
    fill_rect(c, {272, y, 40, 1}, pal::gold.at(9));
  }
  const BigText sub{1, 2, pal::bone.first, pal::bone.count, pal::grey.at(0)};
  const std::string words = "DIE FESTE IM BERG";
  big_text(c, font, words, subtitle_strip.x + (subtitle_strip.w - big_text_width(words, sub)) / 2, subtitle_strip.y + 1, sub);
  return c;
}

Canvas title_backdrop(const Canvas& strips) {
  ColourImage img = blank_scene();
  ramp_box(img, 0, 0, 320, 90, pal::blue, 0, 3);
  ramp_box(img, 0, 90, 320, 60, pal::purple, 2, 6);
  stars(img, 201, 160, 120, tone(pal::grey, 13));
  fill_ellipse(img, 266, 32, 13, 13, tone(pal::bone, 14));
  fill_ellipse(img, 271, 29, 11, 11, tone(pal::blue, 1));  // a waxing moon
  fill_below(img, ridge(202, 150, 14, 0.6), 200, tone(pal::purple, 2), tone(pal::purple, 0));
  fortress(img, 262, 152, 0.55, tone(pal::purple, 0), tone(pal::gold, 13));
  fill_below(img, ridge(203, 176, 6, 0.4), 200, tone(pal::grey, 0), tone(pal::grey, 0));
  Canvas c = in_palette(img);
  // The title stays where its strip came to rest.
  paste(c, crop(strips, title_strip), 0, title_strip_rest_y, true);
  return c;
}

Canvas title_card(const std::vector<uint8_t>& font) {
  ColourImage img = blank_scene();
  ramp_box(img, 0, 0, 320, 200, pal::blue, 1, 0);
  stars(img, 211, 60, 200, tone(pal::grey, 12));
  // A seal: a golden ring around the fortress under stars.
  ramp_ellipse(img, 160, 84, 52, 52, pal::gold, 3, 14, -0.6, -0.8);
  ramp_ellipse(img, 160, 84, 45, 45, pal::blue, 1, 4, 0.6, 0.8);
  fortress(img, 160, 112, 0.55, tone(pal::gold, 9), tone(pal::gold, 15));
  Canvas c = in_palette(img);
  centred(c, font, "DIE H\x9ATER DES TALS", 0, 319, 156, pal::gold.at(13));
  centred(c, font, "PR\x8E" "SENTIEREN", 0, 319, 170, pal::gold.at(10));
  return c;
}

IntroPicture in_game_palette(const std::string& name, Canvas c) { return {name, std::move(c), pal::game_palette()}; }

}  // namespace

const std::vector<Caption>& captions() {
  static const std::vector<Caption> all = {
      {"NT22", {14, 9, 288, 47}, {"NV8.VOC", "NV9.VOC", "NV10.VOC"}},
      {"NT22", {13, 56, 288, 47}, {"NV11.VOC", "NV12.VOC", "NV13.VOC"}},
      {"NT22", {13, 122, 144, 17}, {"NV14.VOC"}},
      {"NT05", {8, 7, 308, 63}, {"NV16.VOC", "NV17.VOC", "NV18.VOC", "NV19.VOC", "NV20.VOC", "NV21.VOC"}},
      {"NT05", {8, 74, 248, 16}, {"N6.VOC"}},
      {"NT05", {8, 95, 198, 63}, {"NV22.VOC", "NV23.VOC", "NV24.VOC", "NV25.VOC"}},
      {"NT05", {8, 163, 187, 29}, {"N10.VOC", "NV26.VOC"}},
  };
  return all;
}

std::string caption_words(const Caption& c, const std::vector<sounds::NarrationLine>& narration) {
  std::string words;
  for (const char* voice : c.voices) {
    const sounds::NarrationLine* line = nullptr;
    for (const auto& l : narration)
      if (l.file == voice) line = &l;
    if (line == nullptr) throw SourceError(std::string("narration.txt: no line for ") + voice + ", whose words " + c.sheet + " shows");
    if (!words.empty()) words += ' ';
    words += cp437_text(line->text, std::string("narration.txt: ") + voice);
  }
  return words;
}

const lib::Palette& setup_screen_palette() {
  static const lib::Palette p = [] {
    lib::Palette q = pal::game_palette();
    // The underlines of the port and the line: a bright amber.
    q[size_t(choice_line_colour) * 3] = 63;
    q[size_t(choice_line_colour) * 3 + 1] = 46;
    q[size_t(choice_line_colour) * 3 + 2] = 8;
    return q;
  }();
  return p;
}

Canvas setup_screen_picture(const std::vector<uint8_t>& font) {
  Canvas c(320, 200);
  fill_gradient(c, {0, 0, 320, 200}, pal::stone.at(4), pal::stone.at(1), Direction::top_to_bottom);
  bevel(c, {2, 2, 316, 196}, pal::transparent, pal::stone.at(8), pal::stone.at(0));
  fill_gradient(c, {3, 3, 314, 194}, pal::stone.at(4), pal::stone.at(1), Direction::top_to_bottom);
  const std::string title = "SOUNDKARTE";
  big_text(c, font, title, (320 - big_text_width(title, title_text)) / 2, 12, title_text);
  centred(c, font, "DIGITALE SPRACHE UND GER\x8E" "USCHE?", 0, 319, 44, pal::white);

  raised(c, rect_of(layout::sound_on_zone));
  raised(c, rect_of(layout::sound_off_zone));
  for (auto [zone, word] : {std::pair{layout::sound_on_zone, "JA"}, std::pair{layout::sound_off_zone, "NEIN"}})
    big_text(c, font, word, (zone.x.from + zone.x.to + 1 - big_text_width(word, button_text)) / 2, zone.y.from + 8, button_text);

  const char* const ports[] = {"210", "220", "230", "240", "250", "260"};
  const char* const lines[] = {"2", "3", "5", "7"};
  choice_row(c, font, layout::port_row, "PORT", layout::port_choices, ports);
  choice_row(c, font, layout::irq_row, "IRQ", layout::irq_choices, lines);

  raised(c, rect_of(layout::ok_zone));
  centred(c, font, "OK", layout::ok_zone.x.from, layout::ok_zone.x.to, layout::ok_zone.y.from + 5, pal::white);
  centred(c, font, "MIT DER MAUS W\x8E" "HLEN, DANN OK", 0, 319, 180, pal::stone.at(12));
  return c;
}

std::vector<IntroPicture> intro_pictures(const std::vector<uint8_t>& font,
                                         const std::vector<sounds::NarrationLine>& narration) {
  std::vector<IntroPicture> out;
  out.push_back({"RPGSOU.MCP", setup_screen_picture(font), setup_screen_palette()});

  const Canvas strips = title_strips(font);
  out.push_back(in_game_palette("QLV1.MCP", title_card(font)));
  out.push_back(in_game_palette("QLV0.MCP", strips));
  out.push_back(in_game_palette("QLV2.MCP", title_backdrop(strips)));

  const TalkingHead keeper = keeper_head(), guide = guide_head();
  out.push_back(in_game_palette("NT25.MCP", in_palette(valley_at_dawn())));
  out.push_back(in_game_palette("NT26.MCP", keeper.face));
  out.push_back(in_game_palette("NT26a.MCP", keeper.mouth_frames));
  out.push_back(in_game_palette("NT22.MCP", caption_sheet("NT22", font, narration)));
  out.push_back(in_game_palette("NT24.MCP", in_palette(keepers_map())));

  out.push_back(in_game_palette("NT01.MCP", in_palette(mountain_from_afar())));
  out.push_back(in_game_palette("NT03.MCP", in_palette(gate_in_the_rock())));
  out.push_back(in_game_palette("NT03A.MCP", guide.face));
  out.push_back(in_game_palette("NT04.MCP", guide.mouth_frames));
  out.push_back(in_game_palette("NT05.MCP", caption_sheet("NT05", font, narration)));

  using Scene = ColourImage (*)();
  const std::pair<const char*, Scene> slides[] = {
      {"NT06.MCP", &leaving_the_village}, {"NT07.MCP", &through_the_forest}, {"NT08.MCP", &over_the_river},
      {"NT09.MCP", &up_the_mountain},     {"NT10.MCP", &fortress_in_sight},  {"NT17.MCP", &before_the_gate},
      {"NT19.MCP", &gate_opens},
  };
  for (auto [name, scene] : slides) out.push_back(in_game_palette(name, in_palette(scene())));
  for (int flash = 0; flash <= 5; ++flash)
    out.push_back(in_game_palette("NT" + std::to_string(11 + flash) + ".MCP", in_palette(storm_over_fortress(flash))));

  Canvas last = in_palette(the_way_inside());
  fill_rect(last, {0, 0, 320, sliding_rows_last + 1}, pal::transparent);
  const BigText words{3, 3, pal::gold.first, pal::gold.count, pal::crimson.at(1)};
  for (auto [text, y] : {std::pair{"DAS ABENTEUER", 14}, std::pair{"BEGINNT", 46}})
    big_text(last, font, text, (320 - big_text_width(text, words)) / 2, y, words);
  out.push_back(in_game_palette("NT21.MCP", last));
  return out;
}

namespace {

void generate_intro_pictures(const std::filesystem::path& source, const std::filesystem::path& out) {
  auto font = read_font_source(source / "fonts" / "z66.txt");
  auto narration = sounds::read_narration(source / "sounds" / "narration.txt");
  for (const IntroPicture& p : intro_pictures(font, narration)) write_bytes(out / p.name, mcp_picture_file(p.picture, p.palette));
}

const RegisterGenerator intro_pictures_generator("intro pictures", 70, &generate_intro_pictures);

}  // namespace

}  // namespace datagen::intro
