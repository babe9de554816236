#include "soak/written_files.h"

#include <fstream>
#include <iterator>
#include <span>
#include <sstream>

#include "game/saves/save_image.h"
#include "records/hero_codec.h"
#include "records/party_file.h"
#include "records/sound_settings.h"

namespace soak {
namespace fs = std::filesystem;

namespace {

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The party file's loader reads the current folder.
class InFolder {
 public:
  explicit InFolder(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InFolder() { fs::current_path(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path old_;
};

std::string judge_party_file(const fs::path& dir) {
  InFolder in(dir);
  records::Party party{};
  const records::PartyFileRead read = records::read_party_file(party);
  if (read != records::PartyFileRead::whole) return "the party file does not load whole";
  if (fs::file_size(records::party_file_name) != 261) return "the party file is not 261 bytes";
  return "";
}

std::string judge_save_game(const std::string& bytes) {
  if (bytes.size() != game::save_game_bytes)
    return "a save game of " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(game::save_game_bytes);
  auto save = std::make_unique<game::SaveGame>();
  game::decode_save_game(std::span<const uint8_t, game::save_game_bytes>(
                             reinterpret_cast<const uint8_t*>(bytes.data()), game::save_game_bytes),
                         *save);
  const std::string fault = game::save_game_fault(*save);
  return fault.empty() ? "" : "a save game the loader refuses: " + fault;
}

}  // namespace

std::string judge_written_file(const fs::path& dir, const std::string& name) {
  const fs::path path = dir / name;
  if (!fs::is_regular_file(path)) return name + ": missing";
  std::string why;
  if (name == records::party_file_name) {
    why = judge_party_file(dir);
  } else if (name == records::sound_settings_file_name) {
    if (fs::file_size(path) != records::sound_settings_size) why = "the sound settings are not 6 bytes";
  } else {
    why = judge_save_game(bytes_of(path));
  }
  return why.empty() ? "" : name + ": " + why;
}

Snapshot snapshot(const fs::path& dir) {
  Snapshot s;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) s[entry.path().filename().string()] = bytes_of(entry.path());
  return s;
}

std::vector<std::string> changed_files_faults(const fs::path& dir, const Snapshot& before) {
  std::vector<std::string> faults;
  const Snapshot after = snapshot(dir);
  for (const auto& [name, bytes] : before)
    if (!after.contains(name)) faults.push_back(name + ": gone");
  for (const auto& [name, bytes] : after) {
    auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    if (std::string why = judge_written_file(dir, name); !why.empty()) faults.push_back(why);
  }
  return faults;
}

std::string sanitizer_report(const std::string& stderr_text) {
  std::istringstream in(stderr_text);
  std::string line, report;
  for (int kept = 0; std::getline(in, line) && kept < 20;) {
    if (!report.empty() || line.find("Sanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos) {
      report += line + "\n";
      ++kept;
    }
  }
  return report;
}

}  // namespace soak
