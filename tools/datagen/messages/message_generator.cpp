// Writes every data/messages/*.txt as the message file of the same name.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/datagen/generator.h"
#include "tools/datagen/messages/message_source.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  // Read as raw bytes, so the parser sees the UTF-8 text and line ends as stored. A carriage
  // return before a newline is dropped later, as a trailing blank.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game finds the file by this name: a stem of 1 to 8 letters and digits.
void check_stem(const fs::path& source) {
  std::string stem = source.stem().string();
  // The cast to uint8_t matters: isalnum is undefined for a negative char, which a UTF-8 name can
  // hold where char is signed.
  bool plain = !stem.empty() && stem.size() <= 8 &&
               std::all_of(stem.begin(), stem.end(), [](char c) { return std::isalnum(uint8_t(c)) != 0; });
  if (!plain) throw SourceError(source.string() + ": the name must be 1 to 8 letters and digits");
}

void generate_messages(const fs::path& source, const fs::path& out) {
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(source / "messages"))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") sources.push_back(entry.path());
  // A directory is listed in no fixed order. Sorting makes the files come out, and the first error
  // appear, in the same order on each run. A source that fails stops the loop, with the files
  // before it already written.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& path : sources) {
    check_stem(path);
    MessageFile messages = parse_message_source(read_text(path), path.filename().string());
    write_bytes(out / message_file_name(path), encode_message_file(messages));
  }
}

const RegisterGenerator messages_generator("messages", 70, &generate_messages);

}  // namespace
}  // namespace datagen
