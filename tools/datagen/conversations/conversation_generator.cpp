// Writes the conversation file of every floor from the characters parts of
// the floors' sources, after checking each character against
// the maps, the event tables, the message sources and the portraits.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "tools/datagen/conversations/conversation_source.h"
#include "tools/datagen/events/event_source.h"
#include "tools/datagen/floors/floor_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/portraits/character_portraits.h"
#include "tools/datagen/text_source.h"

namespace datagen::conversations {
namespace {

namespace fs = std::filesystem;

// "n40.txt" is the source of N40.MES, file number 40.
void read_message_sources(const fs::path& folder, World& world) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".txt" || stem.size() < 2 || (stem[0] != 'n' && stem[0] != 'N')) continue;
    if (!std::all_of(stem.begin() + 1, stem.end(), [](char ch) { return std::isdigit(uint8_t(ch)) != 0; })) continue;
    const std::string name = entry.path().filename().string();
    world.messages[std::stoi(stem.substr(1))] = parse_message_source(read_text_file(entry.path()), name);
  }
}

void write_conversations(const fs::path& source, const fs::path& out) {
  World world;
  world.maps = maps::read_map_set(source / "floors");
  for (int f = 0; f < maps::floors; ++f) world.events[size_t(f)] = events::read_floor_events(source / "floors", f);
  read_message_sources(source / "messages", world);
  const auto painted = portraits::character_portrait_numbers();
  world.portraits.assign(painted.begin(), painted.end());

  std::vector<Character> characters;
  for (int f = 0; f < maps::floors; ++f) {
    const floors::FloorSource floor = floors::read_floor_source(source / "floors", f);
    for (Character& c : parse_characters(floor.characters, floor.file, f)) characters.push_back(std::move(c));
  }
  check_characters(characters, world);
  for (int f = 0; f < maps::floors; ++f)
    write_bytes(out / ("NSIA" + std::to_string(f) + ".DAT"), encode_conversation_file(characters, f));
}

const RegisterGenerator conversations_generator("conversations", 72, &write_conversations);

}  // namespace
}  // namespace datagen::conversations
