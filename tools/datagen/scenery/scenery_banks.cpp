#include "tools/datagen/scenery/scenery_banks.h"

#include "tools/datagen/generator.h"
#include "tools/datagen/text_source.h"

namespace datagen::scenery {
namespace {

// The first path stays unnamed because nothing is read from it: the pictures are all painted by
// code.
void generate_scenery_banks(const std::filesystem::path&, const std::filesystem::path& out) {
  for (const auto& f : scenery_bank_files()) write_bytes(out / f.name, f.bytes);
}

const RegisterGenerator scenery_banks_generator("scenery banks", 30, &generate_scenery_banks);

}  // namespace

std::vector<BankFile> scenery_bank_files() {
  return {
      {"NSC50.PEM", sprite_bank_file(paint_figures())},
      {"NSC4.PEM", sprite_bank_file(paint_crypt_decorations())},
      {"NSC60.PEM", sprite_bank_file(paint_sarcophagi())},
      {"NKISTE.PEM", sprite_bank_file(paint_chests())},
      {"NTELE.PEM", sprite_bank_file(paint_event_squares())},
      {"NKNALL.PEM", sprite_bank_file(paint_splashes())},
      {"NF.PEM", sprite_bank_file(paint_panel_torch())},
  };
}

}  // namespace datagen::scenery
