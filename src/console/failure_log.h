#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "text/escaped.h"

namespace lw {

// The causes of a run's failures in the system's own words, kept for the
// lines that the program leaves on standard error when it ends: the last
// few, oldest first.
class FailureLog {
 public:
  static constexpr std::size_t kKept = 5;

  void add(std::string cause) {
    causes_.push_back(std::move(cause));
    if (causes_.size() > kKept) causes_.pop_front();
  }
  const std::deque<std::string>& causes() const { return causes_; }
  void clear() { causes_.clear(); }

  // One line for each cause kept, "lanternweaver: " and the cause with its
  // control bytes escaped; empty when nothing failed.
  std::string report() const {
    std::string out;
    for (const auto& cause : causes_) out += "lanternweaver: " + Escaped(cause) + "\n";
    return out;
  }

 private:
  std::deque<std::string> causes_;
};

}  // namespace lw
