// The programs' bitmap fonts from their glyph drawings in data/fonts/.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

// 256 glyphs of 8 row bytes; bit k of a row is column k, bit 0 the leftmost.
inline constexpr size_t font_glyph_count = 256;
inline constexpr size_t font_glyph_rows = 8;
inline constexpr size_t font_glyph_columns = 5;
inline constexpr size_t font_file_size = font_glyph_count * font_glyph_rows;

// "#...." gives 01h; the caller has checked the row's length and characters.
uint8_t glyph_row_byte(std::string_view row);

// The 2048 bytes of a font file; glyphs not drawn stay zero. `file` names
// the source in error messages.
std::vector<uint8_t> parse_font_source(std::istream& in, const std::string& file);
std::vector<uint8_t> read_font_source(const std::filesystem::path& path);

// The three programs' font files ("Z66.FNT", "C_Z66.FNT", "C_Z88.FNT") from
// fonts/z66.txt in the source folder.
void write_font_files(const std::filesystem::path& source, const std::filesystem::path& out);

}  // namespace datagen
