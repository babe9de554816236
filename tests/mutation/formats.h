// The formats the programs read, each with the loader that parses its bytes
// and the code that then uses what was loaded, on the emulated PC, all in
// memory. The mutation test and the fuzz targets feed them damaged files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "mutation/mutator.h"

namespace mutation {

struct Format {
  std::string name;
  // The files of the data set it starts from ("*.PIC"), and seeds it makes
  // itself where the data set ships none (a save game, the sound settings).
  std::vector<std::string> masks;
  std::function<std::vector<Bytes>()> made_seeds;
  std::vector<Field> fields;
  size_t size_limit = 0;  // the largest file the loader takes in
  // Once a process, before the first input.
  std::function<void()> set_up;
  // One input: the loader, then its use, then the checks of what must hold.
  std::function<void(std::span<const uint8_t>)> run;
};

const std::vector<Format>& formats();
const Format* find_format(const std::string& name);

// A check of what must hold after an input has failed.
struct Finding : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void finding(const std::string& what);
inline void check(bool holds, const std::string& what) {
  if (!holds) finding(what);
}

// The format's seeds: its files in the data set, then the ones it makes.
std::vector<Bytes> corpus_of(const Format& f);

// --- Each group of formats registers its own --------------------------------

void add_picture_formats(std::vector<Format>& out);
void add_text_formats(std::vector<Format>& out);
void add_world_formats(std::vector<Format>& out);
void add_sound_formats(std::vector<Format>& out);
void add_record_formats(std::vector<Format>& out);

}  // namespace mutation
