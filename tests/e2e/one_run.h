// What the end-to-end suites that share one run of the game have in common:
// the run, its folder and its pictures kept for the suite's tests, and the
// check of one of those pictures against its reviewed reference.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"

namespace e2e {

// The suite's SetUpTestSuite makes the run; its tests read it through r().
template <typename Suite>
class OneRun : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    delete result_;
    result_ = nullptr;
  }
  const RunResult& r() const { return *result_; }

  inline static std::filesystem::path dir_, shots_;
  inline static RunResult* result_ = nullptr;
};

// The run's picture NAME.png in `shots` against its reference.
inline void check_reference(const std::filesystem::path& shots, const std::string& name, const std::string& shows) {
  const std::filesystem::path fresh = shots / (name + ".png");
  ASSERT_TRUE(std::filesystem::exists(fresh)) << "the run wrote no picture " << fresh;
  const std::string problem = check_against_reference(fresh, name, shows);
  if (!problem.empty()) ADD_FAILURE() << problem;
}

}  // namespace e2e
