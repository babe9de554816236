// A small data set for the checks' tests, written byte by byte as the game
// reads it: sixteen floors of open halls inside their walls, event records,
// items, monsters, a party, message files and any other file by name.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/datacheck/data_folder.h"
#include "tools/datacheck/game_tables.h"

namespace test_support {

class MiniDataSet {
 public:
  MiniDataSet();

  // Cell types by row and column.
  void set(int floor, int row, int col, uint8_t type) { maps_[size_t(floor)][size_t(row * 30 + col)] = type; }
  uint8_t at(int floor, int row, int col) const { return maps_[size_t(floor)][size_t(row * 30 + col)]; }
  // A wall across the whole row, from column 1 to 28.
  void wall_row(int floor, int row, uint8_t type = 150);

  // The next free record of the floor's table; the cell is given as row and column.
  void event(int floor, int row, int col, uint8_t kind, std::array<int16_t, 7> p);
  // A record by its index, with any floor and cell.
  void event_record(int floor_file, int index, const datacheck::EventRecord& e) {
    events_[size_t(floor_file)][size_t(index)] = e;
  }
  void conversation(int floor, int index, const datacheck::Conversation& c) {
    talks_[size_t(floor)][size_t(index)] = c;
  }
  void answer_event(int floor, int index, const datacheck::EventRecord& e) { answers_[size_t(floor)][size_t(index)] = e; }

  void item(int number, const datacheck::Item& it) { items_[size_t(number)] = it; }
  void item_name(int index, const std::string& name) { names_[size_t(index)] = name; }
  void monster(int number, const datacheck::Monster& m) { monsters_[size_t(number)] = m; }
  datacheck::Hero& hero(int h) { return party_[size_t(h)]; }

  // "N<file>.MES" with these records; L is the longest record plus one.
  void messages(int file, const std::vector<std::string>& records);
  void file(const std::string& name, datacheck::Bytes bytes) { extra_[name] = std::move(bytes); }
  void drop(const std::string& name) { dropped_.push_back(name); }

  datacheck::DataFolder folder() const;
  datacheck::GameTables tables() const { return datacheck::read_game_tables(folder()); }

 private:
  std::array<std::array<uint8_t, 900>, 16> maps_{};
  std::array<std::array<datacheck::EventRecord, 200>, 16> events_{};
  std::array<std::array<datacheck::Conversation, 10>, 16> talks_{};
  std::array<std::array<datacheck::EventRecord, 30>, 16> answers_{};
  std::array<int, 16> next_event_{};
  std::array<datacheck::Item, 300> items_{};
  std::array<std::string, 100> names_{};
  std::array<datacheck::Monster, 500> monsters_{};
  std::array<datacheck::Hero, 3> party_{};
  std::map<std::string, datacheck::Bytes> extra_;
  std::vector<std::string> dropped_;
};

// A fault made in a sound data set, and the problem the checks must name.
struct FaultCase {
  const char* fault;
  std::function<void(MiniDataSet&)> make;
  const char* file;
  const char* problem;
};

// For each case: `base`, then the fault, and the tables' checks must name it.
void expect_each_fault(const std::vector<FaultCase>& cases, const std::function<void(MiniDataSet&)>& base = nullptr);

// A message for the problems a check found.
std::string problems_text(const datacheck::Problems& problems);
// Whether some problem names the file and says something holding `words`.
bool has_problem(const datacheck::Problems& problems, const std::string& file, const std::string& words);

}  // namespace test_support
