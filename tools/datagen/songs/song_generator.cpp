// The songs: every note list in data/songs/ becomes one song file.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/datagen/generator.h"
#include "tools/datagen/songs/cmf_writer.h"
#include "tools/datagen/songs/note_list.h"
#include "tools/datagen/text_source.h"

namespace datagen::songs {
namespace {

// Reads the whole file into one string, because the parsers take text and a name for their
// messages, not a path.
std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The instruments are parsed once, before the songs, because parse_note_list needs the patch book.
// An exception at one song ends the run, and the songs written before it stay in the output
// folder.
void generate_songs(const std::filesystem::path& source, const std::filesystem::path& out) {
  const auto folder = source / "songs";
  const auto patches = parse_patches(read_text(folder / "instruments.txt"), "instruments.txt");
  std::vector<std::filesystem::path> lists;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".txt" && entry.path().filename() != "instruments.txt")
      lists.push_back(entry.path());
  // directory_iterator gives entries in no specified order; sorting makes the songs come out, and
  // the first failing one be reported, in the same order on each run.
  std::sort(lists.begin(), lists.end());
  for (const auto& path : lists) {
    const std::string file = path.filename().string();
    NoteList list = parse_note_list(read_text(path), file, patches);
    auto bytes = write_cmf(list.song);
    // A file of exactly the limit passes: with 12000, 12000 bytes are written and 12001 are
    // refused.
    if (bytes.size() > list.size_limit)
      throw SourceError(file + ": " + std::to_string(bytes.size()) + " bytes, more than the limit of " +
                        std::to_string(list.size_limit));
    write_bytes(out / list.file_name, bytes);
  }
}

const RegisterGenerator songs_generator("songs", 60, &generate_songs);

}  // namespace
}  // namespace datagen::songs
