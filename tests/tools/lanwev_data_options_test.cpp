/*
 * Checks the command-line parser against a small table of options. ParseOptions sorts arguments
 * into option values, operands and the help and version flags, and throws UsageError with a
 * message for what it cannot accept; CountOption then reads a value from that result as a number
 * within bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/options.h"

namespace lwd {
namespace {

// The second field is the short letter, with '\0' for none, and the third says whether a value is
// needed; "from-naves" leaves both at their defaults.
const std::vector<KnownOption> kKnown = {
    {"from-naves"}, {"bible", 'b', true}, {"max", '\0', true}, {"output", 'o', true}};

TEST(ParseOptions, ReadsEverySpellingOfAnOption) {
  struct Case {
    std::vector<std::string> args;
    std::string name;
    std::string value;
  };
  // A repeated option keeps its last value, so "--max 1 --max=7" gives 7, and a lone "-" is taken
  // as a value.
  const std::vector<Case> cases = {
      {{"--max=5"}, "max", "5"},
      {{"--max", "5"}, "max", "5"},
      {{"--bible=WEB"}, "bible", "WEB"},
      {{"--bible", "WEB"}, "bible", "WEB"},
      {{"-b", "kjv"}, "bible", "kjv"},
      {{"-bkjv"}, "bible", "kjv"},
      {{"--bible="}, "bible", ""},
      {{"--output", "-"}, "output", "-"},
      {{"--max", "1", "--max=7"}, "max", "7"},
      {{"--from-naves"}, "from-naves", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const ParsedOptions parsed = ParseOptions(c.args, kKnown);
    EXPECT_EQ(parsed.value(c.name), c.value);
    EXPECT_TRUE(parsed.operands.empty());
    EXPECT_FALSE(parsed.help);
  }
}

TEST(ParseOptions, KnowsHelpVersionAndOperands) {
  EXPECT_TRUE(ParseOptions({"-h"}, kKnown).help);
  EXPECT_TRUE(ParseOptions({"--help"}, kKnown).help);
  EXPECT_TRUE(ParseOptions({"--version"}, kKnown).version);
  // "--" ends the options, so "-odd" after it is an operand.
  const auto parsed = ParseOptions({"topics.txt", "--bible", "WEB", "out", "--", "-odd"}, kKnown);
  EXPECT_EQ(parsed.operands, (std::vector<std::string>{"topics.txt", "out", "-odd"}));
}

TEST(ParseOptions, SaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"--colour"}, "unknown option \"--colour\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"--max"}, "--max needs a value"},
      {{"-b"}, "-b needs a value"},
      {{"--from-naves=yes"}, "--from-naves takes no value"},
      {{"--help=me"}, "--help takes no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ParseOptions(c.args, kKnown);
      ADD_FAILURE() << "no error";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(CountOption, TakesWholeNumbersInRange) {
  // The last argument, 9, applies when the option is absent; "--max=" with nothing after it is an
  // error instead.
  EXPECT_EQ(CountOption(ParseOptions({"--max=5"}, kKnown), "max", 1, 200, 9), 5u);
  EXPECT_EQ(CountOption(ParseOptions({}, kKnown), "max", 1, 200, 9), 9u);
  for (const char* bad : {"--max=0", "--max=201", "--max=5x", "--max=", "--max=-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(CountOption(ParseOptions({bad}, kKnown), "max", 1, 200, 9), UsageError);
  }
}

}  // namespace
}  // namespace lwd
