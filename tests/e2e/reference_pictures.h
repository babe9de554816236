// Screenshots compared pixel by pixel with their reviewed reference pictures
// in tests/e2e/reference/. A missing reference is written from the run and
// the check fails, so that it is looked at before it is kept; a mismatch
// writes the run's picture to <build>/reference-actual/NAME.actual.png. With
// KAVOST_UPDATE_REFERENCES=1 every reference is written anew.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, row after row
};

std::optional<Picture> read_png(const std::filesystem::path& path);

// Empty when the picture matches; otherwise what is wrong, for the failure.
std::string check_against_reference(const std::filesystem::path& fresh, const std::string& name,
                                    const std::string& shows);

}  // namespace e2e
