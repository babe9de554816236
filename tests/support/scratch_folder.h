// A fresh empty folder of a test's own, removed with everything in it when the
// fixture goes. By default it is the current folder for as long as it lives,
// for tests of code that reads and writes data files by name.
//
//   ScratchFolder folder("stem");         the fresh folder is the current folder
//   ScratchFolder folder("stem", "run");  the current folder is the fresh
//       sub-folder "run" of it, so root() can hold what the code under test
//       must not find by name (a trace, a file "outside")
//   ScratchFolder folder("stem", test_support::not_current);  the current
//       folder stays as it is; for files a test names by their full path,
//       a temporary file being one such file in a folder of its own
//
// make_read_only() takes away the right to write in path(); the folder gets it
// back before it is removed.
#pragma once
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

struct NotCurrent {};
inline constexpr NotCurrent not_current{};

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& stem) : ScratchFolder(stem, std::string()) {}

  ScratchFolder(const std::string& stem, const std::string& current_sub_folder)
      : old_(std::filesystem::current_path()),
        root_(fresh(stem)),
        path_(current_sub_folder.empty() ? root_ : root_ / current_sub_folder) {
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }

  ScratchFolder(const std::string& stem, NotCurrent) : root_(fresh(stem)), path_(root_) {}

  ~ScratchFolder() {
    std::error_code ignored;
    if (!old_.empty()) std::filesystem::current_path(old_, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder the test works in: the current folder unless not_current.
  const std::filesystem::path& path() const { return path_; }
  // The fresh folder itself; path() or the folder around it.
  const std::filesystem::path& root() const { return root_; }

  void put(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Writes a text file and gives its full path.
  std::filesystem::path put_text(const std::string& name, const std::string& text) const {
    std::filesystem::path p = path_ / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    return p;
  }

  std::vector<uint8_t> contents(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void make_read_only() const {
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }

 private:
  static std::filesystem::path fresh(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    return pattern;
  }

  std::filesystem::path old_, root_, path_;  // old_: empty when the folder is not made current
};

}  // namespace test_support
