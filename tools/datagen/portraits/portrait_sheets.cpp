// Writes the six portrait sheets: nine faces side by side in the top 32
// rows, the spell icons under them, and two spare rows at the bottom.
#include <string>

#include "tools/datagen/generator.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/portraits/portraits.h"
#include "tools/datagen/text_source.h"

namespace datagen::portraits {

Canvas paint_portrait_sheet(int portrait) {
  Canvas sheet(sheet_width, sheet_height);
  for (int e = 0; e < expression_count; ++e) paste(sheet, paint_face(portrait, e), e * face_pitch, 0);
  for (int s = 0; s < spell_count; ++s) paste(sheet, paint_spell_icon(s), s * icon_width, icon_row);
  return sheet;
}

namespace {

void write_portrait_sheets(const std::filesystem::path&, const std::filesystem::path& out) {
  for (int n = 0; n < portrait_count; ++n)
    write_bytes(out / ("CHARA" + std::to_string(n) + ".PIC"), raw_picture_file(paint_portrait_sheet(n)));
}

const RegisterGenerator portraits_generator("portrait sheets", 30, &write_portrait_sheets);

}  // namespace
}  // namespace datagen::portraits
