#include "platform/dos.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/bios.h"
#include "platform/trace.h"

namespace platform::dos {
namespace fs = std::filesystem;
namespace {

// Dots, slashes, colons and wildcards are not in the set, so a name that passes cannot carry a
// path.
bool is_name_char(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(char(c)) != std::string_view::npos;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The file on disk that a program's name means: an exact match first, then
// the one case-insensitive match.
std::optional<fs::path> resolve(std::string_view name) {
  if (!is_8_3_name(name)) return std::nullopt;
  std::error_code ec;
  fs::path exact{std::string(name)};
  if (fs::is_regular_file(exact, ec)) return exact;
  std::string want = upper(name);
  std::optional<fs::path> found;
  for (const auto& entry : fs::directory_iterator(".", ec)) {
    std::string n = entry.path().filename().string();
    if (upper(n) == want && entry.is_regular_file(ec)) {
      // When several names differ only in case, the byte-wise smallest wins, whatever the
      // directory order: for Data.dat, DATA.DAT is taken before data.dat, as D is 44h and d is
      // 64h.
      if (!found || n < found->filename().string()) found = entry.path().filename();
    }
  }
  return found;
}

// Matches one field (base or extension) against its mask field.
bool field_matches(std::string_view mask, std::string_view field) {
  size_t i = 0;
  for (; i < mask.size(); ++i) {
    char m = mask[i];
    // A star ends the comparison, so mask characters after it are ignored: A*B accepts AX.
    if (m == '*') return true;
    // Past the end of the field a '?' matches nothing, as DOS pads names with blanks.
    if (i >= field.size()) {
      if (m == '?') continue;
      return false;
    }
    if (m != '?' && std::toupper(static_cast<unsigned char>(m)) !=
                        std::toupper(static_cast<unsigned char>(field[i])))
      return false;
  }
  // Field characters left over once the mask is used up mean no match: A refuses AB, while A?
  // accepts both A and AB.
  return i >= field.size();
}

void split(std::string_view name, std::string_view& base, std::string_view& ext) {
  auto dot = name.find('.');
  base = name.substr(0, dot);
  ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

WriteFault g_fault = WriteFault::none;

// Every byte written and on the disk before the caller renames the file:
// a short write (a full disk, a size limit) is an error, never a file.
// Empty when it worked, else why not.
std::string write_whole_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
  if (g_fault == WriteFault::read_only_folder) return std::string("it cannot be created: ") + std::strerror(EROFS);
  // Always a new file of our own: a stale one goes first, and a link of that
  // name is removed, never followed out of the folder.
  ::unlink(path.c_str());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return std::string("it cannot be created: ") + std::strerror(errno);
  std::string reason;
  size_t done = 0;
  const size_t room = g_fault == WriteFault::full_disk ? bytes.size() / 2 : bytes.size();
  while (done < bytes.size() && reason.empty()) {
    if (done >= room) {
      reason = std::string("it cannot be written: ") + std::strerror(ENOSPC);
      break;
    }
    ssize_t n = ::write(fd, bytes.data() + done, room - done);
    if (n > 0) done += size_t(n);
    else if (n < 0 && errno == EINTR) continue;
    else reason = std::string("it cannot be written: ") + (n < 0 ? std::strerror(errno) : "nothing was taken");
  }
  if (reason.empty() && ::fsync(fd) != 0) reason = std::string("it cannot be flushed: ") + std::strerror(errno);
  if (::close(fd) != 0 && reason.empty()) reason = std::string("it cannot be closed: ") + std::strerror(errno);
  return reason;
}

}  // namespace

bool is_8_3_name(std::string_view name) {
  std::string_view base, ext;
  split(name, base, ext);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (name.find('.') != std::string_view::npos && name.find('.') != name.rfind('.')) return false;
  for (unsigned char c : base)
    if (!is_name_char(c)) return false;
  for (unsigned char c : ext)
    if (!is_name_char(c)) return false;
  return true;
}

std::optional<std::vector<uint8_t>> read_file(std::string_view name) {
  auto path = resolve(name);
  std::optional<std::vector<uint8_t>> result;
  if (path) {
    // In one read: the game reads its pictures again and again.
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size >= 0) {
      std::vector<uint8_t> bytes(static_cast<size_t>(size));
      in.seekg(0);
      in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
      bytes.resize(size_t(in.gcount()));
      result = std::move(bytes);
    }
  }
  trace::event("open", std::string(name) + (result ? " found" : " missing"));
  return result;
}

bool write_file(std::string_view name, const std::vector<uint8_t>& bytes, std::string* why) {
  std::string reason;
  if (!is_8_3_name(name)) {
    reason = "not a plain 8.3 file name";
  } else {
    fs::path target = resolve(name).value_or(fs::path(std::string(name)));
    fs::path temp = ".kavost-" + std::string(name) + ".tmp";
    reason = write_whole_file(temp, bytes);
    std::error_code ec;
    if (reason.empty()) {
      if (g_fault == WriteFault::rename_fails) ec = std::make_error_code(std::errc::permission_denied);
      else fs::rename(temp, target, ec);
      if (ec) reason = "it cannot replace the old file: " + ec.message();
    }
    if (!reason.empty()) fs::remove(temp, ec);
  }
  trace::event("write", std::string(name) + (reason.empty() ? " ok" : " failed"));
  if (why != nullptr) *why = reason;
  return reason.empty();
}

void set_write_fault(WriteFault fault) { g_fault = fault; }

bool mask_matches(std::string_view mask, std::string_view name) {
  std::string_view mb, me, nb, ne;
  split(mask, mb, me);
  split(name, nb, ne);
  // Without a dot, only a lone * also covers extensions: DATA* matches DATA1 but not DATA1.DAT.
  if (mask.find('.') == std::string_view::npos) me = mb == "*" ? "*" : "";
  return field_matches(mb, nb) && field_matches(me, ne);
}

std::vector<std::string> find_files(std::string_view mask) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(".", ec)) {
    std::string n = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !is_8_3_name(n)) continue;
    if (mask_matches(mask, n)) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> get_env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

uint32_t time_seconds() { return bios::time_of_day_seconds(); }

}  // namespace platform::dos
