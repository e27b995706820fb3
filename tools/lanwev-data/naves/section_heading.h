#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lwd {

// A misprint in Nave's headings and its mending ("Onnipresent" ->
// "Omnipresent"): whole words, case-sensitive, in headings as shown.
struct HeadingCorrection {
  std::string from;
  std::string to;
  bool operator==(const HeadingCorrection&) const = default;
};
using HeadingCorrections = std::vector<HeadingCorrection>;

// The heading a section of Nave's shows: "IN CHRIST, EXEMPLIFIED" -> "In
// Christ, Exemplified", its slips mended ("one' s" -> "one's", "0F" ->
// "OF", a run-on first item left out) and then the corrections, without the
// characters a topic list cannot hold. It is not cut: a heading longer than
// a heading record is laid out over two (see HeadingLines).
std::string SectionHeading(std::string_view navesHeading,
                           const HeadingCorrections& corrections = {});

// A heading with the corrections made in it, each at whole words.
std::string CorrectedHeading(std::string heading, const HeadingCorrections& corrections);

}  // namespace lwd
