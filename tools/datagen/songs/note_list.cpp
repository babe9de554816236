/*
 * Compiles a text note list into a Song, and a patch list into a PatchBook. The text is split into
 * numbered lines of words; SongParser gathers settings, sections and play items from them,
 * counting time in steps. Only when all lines are read does render lay the played sections end to
 * end, turn steps into ticks, sort the events and check the number of voices. Since step and gate
 * are applied at that point, their last setting holds for the whole song. Errors in the text end
 * the parse with a NoteListError, mostly with file and line.
 */
#include "tools/datagen/songs/note_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace datagen::songs {
namespace {

constexpr int first_drum_channel = 11;
constexpr int channel_count = 16;
constexpr uint8_t drum_default_note[5] = {36, 60, 55, 72, 60};  // bass, snare, tom, cymbal, hi-hat
constexpr uint8_t default_velocity = 100;

struct Line {
  int number;
  std::vector<std::string> words;
};

// A '#' that begins a word starts a comment, so that c#4 stays a note.
std::vector<Line> split_lines(std::string_view text) {
  std::vector<Line> lines;
  std::istringstream in{std::string(text)};
  std::string row;
  // Blank and comment rows are counted too, so that error messages give the line number of the
  // source text.
  for (int number = 1; std::getline(in, row); ++number) {
    std::istringstream words(row);
    Line line{number, {}};
    for (std::string w; words >> w;) {
      if (w[0] == '#') break;
      line.words.push_back(w);
    }
    // Rows without words are dropped here, which is why the parsers can read words[0] unchecked.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// Keeps a reference to the file name, so it must not outlive that string.
class Where {
 public:
  Where(const std::string& file, int line) : file_(file), line_(line) {}
  [[noreturn]] void fail(const std::string& what) const {
    throw NoteListError(file_ + ":" + std::to_string(line_) + ": " + what);
  }
  // The whole word has to be a number: trailing characters, an empty word and a leading plus sign
  // all fail. Base 16 takes bare digits, with no 0x in front.
  long number(std::string_view w, long lo, long hi, int base = 10) const {
    long v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, base);
    if (w.empty() || ec != std::errc() || end != w.data() + w.size()) fail("not a number: " + std::string(w));
    if (v < lo || v > hi) fail(std::string(w) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return v;
  }

 private:
  const std::string& file_;
  int line_;
};

// n counts the keyword as well, so a setting with one value asks for 2.
void need_words(const Where& at, const Line& line, size_t n) {
  if (line.words.size() != n) at.fail(line.words[0] + " takes " + std::to_string(n - 1) + " value(s)");
}

// Start and length are in steps, the start counted from the beginning of the section.
struct Note {
  int32_t start;
  int32_t length;
  uint8_t note;
  uint8_t velocity;
};

struct Control {
  int32_t at;
  SongEvent event;
};

struct Part {
  // The step where the next token lands; after the last line of the section it is the length of
  // the part.
  int32_t position = 0;
  std::vector<Note> notes;
};

struct Section {
  std::array<Part, channel_count> parts;
  std::vector<Control> controls;
  int32_t length() const {
    int32_t n = 0;
    for (const auto& p : parts) n = std::max(n, p.position);
    return n;
  }
};

struct PlayItem {
  // Points into the parser's section map, whose nodes stay where they are when more sections are
  // added.
  const Section* section;
  int transpose;
  int times;
};

// Timed events in the order the player should handle them.
struct Timed {
  uint32_t tick;
  // Breaks ties within a tick. Controls go first so that a new voice is set before the note that
  // needs it, and note offs precede note ons so that a note struck again is not cut by the end of
  // the one before.
  int category;  // 0 controls, 1 note off, 2 note on
  size_t sequence;
  SongEvent event;
};

// Middle c is c4 = 60, and a4 is 69. Sharps and flats may cross the octave: cb4 is 59 and b#4 is
// 72. The top note is g9 = 127.
int note_from_name(const Where& at, std::string_view w) {
  static constexpr int pitch_class[7] = {9, 11, 0, 2, 4, 5, 7};  // a .. g
  char letter = char(std::tolower(static_cast<unsigned char>(w[0])));
  if (letter < 'a' || letter > 'g') at.fail("not a note: " + std::string(w));
  int pc = pitch_class[letter - 'a'];
  size_t i = 1;
  if (i < w.size() && w[i] == '#') {
    ++pc;
    // A b counts as a flat only if something follows it; the first letter is already taken, so b4
    // is the note b and bb4 is b flat.
    ++i;
  } else if (i + 1 < w.size() && w[i] == 'b') {
    --pc;
    ++i;
  }
  int octave = int(at.number(w.substr(i), 0, 9));
  int n = 12 * (octave + 1) + pc;
  if (n < 0 || n > 127) at.fail("note out of range: " + std::string(w));
  return n;
}

class SongParser {
 public:
  SongParser(const std::string& file, const PatchBook& patches) : file_(file), patches_(patches) {}

  // Good for one call only, as the result is moved out at the end.
  NoteList parse(std::string_view text) {
    auto lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      Where at(file_, line.number);
      const std::string& w = line.words[0];
      if (w == "section") {
        // read_section returns the index of its end line, and the loop's own step then moves past
        // it.
        i = read_section(lines, i);
      } else if (w == "play") {
        read_play(at, line);
      } else {
        read_setting(at, line);
      }
    }
    if (result_.file_name.empty()) throw NoteListError(file_ + ": no file line");
    if (play_.empty()) throw NoteListError(file_ + ": nothing is played");
    render();
    return std::move(result_);
  }

 private:
  void read_setting(const Where& at, const Line& line) {
    const std::string& w = line.words[0];
    if (!play_.empty() && w != "play") at.fail(w + " after the first play line");
    if (w == "file") {
      need_words(at, line, 2);
      result_.file_name = line.words[1];
    } else if (w == "limit") {
      need_words(at, line, 2);
      result_.size_limit = size_t(at.number(line.words[1], 100, 65535));
    } else if (w == "tempo") {
      need_words(at, line, 2);
      result_.song.ticks_per_second = uint16_t(at.number(line.words[1], 19, 1000));
    } else if (w == "step") {
      need_words(at, line, 2);
      step_ = int32_t(at.number(line.words[1], 1, 255));
    } else if (w == "bar") {
      need_words(at, line, 2);
      bar_ = int32_t(at.number(line.words[1], 1, 256));
    } else if (w == "gate") {
      need_words(at, line, 2);
      gate_ = int32_t(at.number(line.words[1], 0, 255));
    } else if (w == "rhythm") {
      need_words(at, line, 2);
      if (line.words[1] != "on" && line.words[1] != "off") at.fail("rhythm on or rhythm off");
      // Whether x is allowed on a channel is decided while a section is read, so the mode has to
      // be settled before that.
      if (!sections_.empty()) at.fail("rhythm before the first section");
      rhythm_ = line.words[1] == "on";
    } else if (w == "voice") {
      start_controls_.push_back({0, voice_event(at, line)});
    } else {
      at.fail("unknown line: " + w);
    }
  }

  // The program number is the patch's index in the song's instrument list. A patch is added on
  // first use and shared afterwards, so two voice lines naming the same patch give the same
  // program.
  SongEvent voice_event(const Where& at, const Line& line) {
    need_words(at, line, 3);
    int ch = int(at.number(line.words[1], 0, channel_count - 1));
    auto found = patches_.find(line.words[2]);
    if (found == patches_.end()) at.fail("no patch " + line.words[2]);
    auto [slot, added] = program_of_.try_emplace(line.words[2], uint8_t(result_.song.instruments.size()));
    if (added) result_.song.instruments.push_back(found->second);
    return SongEvent{0, uint8_t(0xC0 | ch), slot->second, 0};
  }

  size_t read_section(const std::vector<Line>& lines, size_t i) {
    Where head(file_, lines[i].number);
    need_words(head, lines[i], 2);
    auto [it, added] = sections_.try_emplace(lines[i].words[1]);
    if (!added) head.fail("section " + lines[i].words[1] + " twice");
    Section& s = it->second;
    for (++i; i < lines.size(); ++i) {
      const Line& line = lines[i];
      Where at(file_, line.number);
      const std::string& w = line.words[0];
      if (w == "end") {
        need_words(at, line, 1);
        check_parts_end_together(at, s);
        return i;
      }
      if (w == "marker") {
        need_words(at, line, 2);
        // A marker belongs to step 0 of the section, wherever its line stands.
        s.controls.push_back({0, {0, 0xB0, 0x66, uint8_t(at.number(line.words[1], 0, 127))}});
      } else if (w == "voice") {
        SongEvent e = voice_event(at, line);
        // Takes effect where the channel's part has got to, so the place of a voice or tune line
        // among the part lines matters.
        s.controls.push_back({s.parts[e.status & 0x0F].position, e});
      } else if (w == "tune") {
        need_words(at, line, 3);
        int ch = int(at.number(line.words[1], 0, channel_count - 1));
        int n = int(at.number(line.words[2], -127, 127));
        // The sign picks the controller and the size is its value: -5 sends 69 05 and 5 sends 68
        // 05.
        SongEvent e{0, uint8_t(0xB0 | ch), uint8_t(n >= 0 ? 0x68 : 0x69), uint8_t(n >= 0 ? n : -n)};
        s.controls.push_back({s.parts[size_t(ch)].position, e});
      } else if (w.size() >= 2 && w.back() == ':') {
        int ch = int(at.number(std::string_view(w).substr(0, w.size() - 1), 0, channel_count - 1));
        read_part(at, line, s.parts[size_t(ch)], ch);
      } else {
        at.fail("unknown line in a section: " + w);
      }
    }
    head.fail("section without end");
  }

  // A part that stops short of the others is a miscounted line, not a rest.
  static void check_parts_end_together(const Where& at, const Section& s) {
    // Position 0 means that the channel is not used in this section, which is allowed.
    for (int ch = 0; ch < channel_count; ++ch) {
      int32_t end = s.parts[size_t(ch)].position;
      if (end != 0 && end != s.length())
        at.fail("channel " + std::to_string(ch) + " ends at step " + std::to_string(end) + ", the section at " +
                std::to_string(s.length()));
    }
  }

  bool is_drum(int ch) const { return rhythm_ && ch >= first_drum_channel; }

  // [ ... ]*N repeats the tokens between the brackets N times; groups nest.
  static std::vector<std::string> expand_groups(const Where& at, const std::vector<std::string>& words, size_t& k,
                                                bool inside) {
    std::vector<std::string> out;
    for (; k < words.size(); ++k) {
      const std::string& w = words[k];
      if (w == "[") {
        ++k;
        auto group = expand_groups(at, words, k, true);
        if (k >= words.size()) at.fail("[ without ]*N");
        int times = int(at.number(std::string_view(words[k]).substr(std::min<size_t>(2, words[k].size())), 1, 64));
        for (int t = 0; t < times; ++t) out.insert(out.end(), group.begin(), group.end());
      } else if (w.rfind("]*", 0) == 0) {
        if (!inside) at.fail(w + " without [");
        return out;
      } else {
        out.push_back(w);
      }
    }
    return out;
  }

  // Length and velocity start afresh on each line and then hold until changed, while the position
  // carries on from the channel's previous line. For c4/2 - r the note starts at 0 with length 4
  // and the part ends at step 6.
  void read_part(const Where& at, const Line& line, Part& part, int ch) {
    int32_t length = 1;
    uint8_t velocity = default_velocity;
    // Notes from this index on are the ones a - lengthens. A line start or a rest moves it to the
    // end of the list, so a - cannot reach back across either.
    size_t chord_first = part.notes.size();  // notes struck by the last note token
    size_t first = 1;
    const std::vector<std::string> words = expand_groups(at, line.words, first, false);
    for (size_t k = 0; k < words.size(); ++k) {
      std::string_view w = words[k];
      if (w == "|") {
        // Bars are counted from the start of the section; a bar length of 0 turns the check off.
        if (bar_ > 0 && part.position % bar_ != 0)
          at.fail("bar line at step " + std::to_string(part.position) + ", not on a bar");
        continue;
      }
      if (w[0] == 'v' && w.size() > 1 && std::isdigit(static_cast<unsigned char>(w[1]))) {
        velocity = uint8_t(at.number(w.substr(1), 1, 127));
        continue;
      }
      // The length is cut off before the token is looked at, so rests, ties and whole chords can
      // carry one: c4+e4/8 gives both notes 8 steps.
      if (auto slash = w.find('/'); slash != std::string_view::npos) {
        length = int32_t(at.number(w.substr(slash + 1), 1, 4096));
        w = w.substr(0, slash);
      }
      if (w == "r") {
        chord_first = part.notes.size();
      } else if (w == "-") {
        if (chord_first == part.notes.size()) at.fail("- with no note before it");
        for (size_t n = chord_first; n < part.notes.size(); ++n) part.notes[n].length += length;
      } else {
        chord_first = part.notes.size();
        for (std::string_view name : split_chord(w)) {
          int note = name == "x" ? drum_note(at, ch) : note_from_name(at, name);
          part.notes.push_back({part.position, length, uint8_t(note), velocity});
        }
      }
      part.position += length;
    }
  }

  int drum_note(const Where& at, int ch) const {
    if (!is_drum(ch)) at.fail("x is a drum hit: channels 11 to 15 with rhythm on");
    return drum_default_note[ch - first_drum_channel];
  }

  // The pieces are views into the token, so its string must outlive them.
  static std::vector<std::string_view> split_chord(std::string_view w) {
    std::vector<std::string_view> names;
    size_t from = 0;
    for (size_t plus; (plus = w.find('+', from)) != std::string_view::npos; from = plus + 1)
      names.push_back(w.substr(from, plus - from));
    names.push_back(w.substr(from));
    return names;
  }

  // Suffixes are cut from the right: verse-12*2 first gives up *2, then -12, leaving verse. A
  // section with +, - or * in its name therefore cannot be played.
  void read_play(const Where& at, const Line& line) {
    for (size_t k = 1; k < line.words.size(); ++k) {
      std::string_view w = line.words[k];
      int times = 1;
      if (auto star = w.find('*'); star != std::string_view::npos) {
        times = int(at.number(w.substr(star + 1), 1, 64));
        w = w.substr(0, star);
      }
      int transpose = 0;
      if (auto sign = w.find_first_of("+-"); sign != std::string_view::npos) {
        transpose = int(at.number(w.substr(sign + 1), 0, 48));
        if (w[sign] == '-') transpose = -transpose;
        w = w.substr(0, sign);
      }
      auto found = sections_.find(std::string(w));
      if (found == sections_.end()) at.fail("no section " + std::string(w));
      play_.push_back({&found->second, transpose, times});
    }
  }

  // The sequence number is the order of adding, which settles what tick and category leave equal.
  void add(uint32_t tick, int category, SongEvent e) {
    e.tick = tick;
    timed_.push_back({tick, category, timed_.size(), e});
  }

  // base is the running start of each section in steps and ends as the length of the song. Sorting
  // has to come before the polyphony check, which walks the events as they sound.
  void render() {
    // Added before the voices so that it also precedes them at tick 0.
    if (rhythm_) add(0, 0, {0, 0xB0, 0x67, 1});
    for (const auto& c : start_controls_) add(0, 0, c.event);
    int32_t base = 0;
    for (const auto& item : play_) {
      for (int t = 0; t < item.times; ++t) {
        render_section(*item.section, base, item.transpose);
        base += item.section->length();
      }
    }
    std::stable_sort(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
      return std::tie(a.tick, a.category, a.sequence) < std::tie(b.tick, b.category, b.sequence);
    });
    check_polyphony();
    for (const auto& t : timed_) result_.song.events.push_back(t.event);
    result_.song.end_tick = uint32_t(base) * uint32_t(step_);
    result_.song.ticks_per_beat = uint16_t(std::min<int32_t>(step_ * 4, 0xFFFF));
  }

  void render_section(const Section& s, int32_t base, int transpose) {
    auto tick_of = [&](int32_t steps) { return uint32_t(base + steps) * uint32_t(step_); };
    for (const auto& c : s.controls) add(tick_of(c.at), 0, c.event);
    for (int ch = 0; ch < channel_count; ++ch) {
      for (const auto& n : s.parts[size_t(ch)].notes) {
        // A drum's note is kept as written, since transposing is for melody.
        int note = n.note + (is_drum(ch) ? 0 : transpose);
        if (note < 0 || note > 127) throw NoteListError(file_ + ": a transposed note leaves 0..127");
        uint32_t on = tick_of(n.start);
        uint32_t end = tick_of(n.start + n.length);
        // The gate shortens each note, but leaves it at least one tick. With step 6 and gate 2, a
        // note at step 4 of length 2 runs from tick 24 to 34 rather than 36. The comparison keeps
        // the unsigned subtraction from wrapping.
        uint32_t off = std::max(on + 1, end > uint32_t(gate_) ? end - uint32_t(gate_) : 0);
        uint8_t status = uint8_t(0x90 | ch);
        // A note off is a note on with velocity 0. Sharing the status byte lets write_cmf leave it
        // out more often; written velocities start at 1, so the two cannot be confused.
        add(off, 1, {0, status, uint8_t(note), 0});
        add(on, 2, {0, status, uint8_t(note), n.velocity});
      }
    }
  }

  // More notes at once than the player has voices would drop some.
  void check_polyphony() const {
    // Holds channel and note pairs, so the same note overlapping itself on a channel counts once.
    std::set<std::pair<int, int>> sounding;
    for (const auto& t : timed_) {
      int kind = t.event.status >> 4, ch = t.event.status & 0x0F;
      if (kind != 9 || is_drum(ch)) continue;
      if (t.event.d2 == 0) {
        sounding.erase({ch, t.event.d1});
      } else {
        sounding.insert({ch, t.event.d1});
        if (int(sounding.size()) > melodic_voices(rhythm_))
          throw NoteListError(file_ + ": more than " + std::to_string(melodic_voices(rhythm_)) +
                              " notes at once at tick " + std::to_string(t.tick));
      }
    }
  }

  const std::string& file_;
  const PatchBook& patches_;
  NoteList result_;
  // Ticks in a step; four steps make a beat.
  int32_t step_ = 6;
  int32_t bar_ = 0;
  // Ticks taken off the end of each note.
  int32_t gate_ = 2;
  bool rhythm_ = false;
  std::map<std::string, uint8_t> program_of_;
  std::vector<Control> start_controls_;
  std::map<std::string, Section> sections_;
  std::vector<PlayItem> play_;
  std::vector<Timed> timed_;
};

}  // namespace

// The 11 bytes fill the front of the 16-byte record and the rest stays zero. A name given twice is
// an error rather than a replacement.
PatchBook parse_patches(std::string_view text, const std::string& file) {
  PatchBook book;
  for (const auto& line : split_lines(text)) {
    Where at(file, line.number);
    if (line.words[0] != "patch") at.fail("unknown line: " + line.words[0]);
    if (line.words.size() != 13) at.fail("patch NAME and 11 hex bytes");
    Patch p{};
    for (size_t i = 0; i < 11; ++i) p[i] = uint8_t(at.number(line.words[i + 2], 0, 255, 16));
    if (!book.emplace(line.words[1], p).second) at.fail("patch " + line.words[1] + " twice");
  }
  return book;
}

NoteList parse_note_list(std::string_view text, const std::string& file, const PatchBook& patches) {
  return SongParser(file, patches).parse(text);
}

}  // namespace datagen::songs
