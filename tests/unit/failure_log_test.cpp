/*
 * Checks how causes of failure are kept and shown. The log holds the newest five and its report
 * gives each a line with a prefix, control bytes written as escapes. The second test pins that
 * escaping down by itself, through Escaped.
 */
#include "console/failure_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/escaped.h"

namespace lw {
namespace {

TEST(FailureLog, KeepsTheLastFiveOldestFirst) {
  FailureLog log;
  EXPECT_EQ(log.report(), "");
  // Seven causes are two more than the log keeps, so 1 and 2 drop out and 3 becomes the oldest.
  for (int i = 1; i <= 7; ++i) log.add("cause " + std::to_string(i));
  EXPECT_EQ(std::vector<std::string>(log.causes().begin(), log.causes().end()),
            (std::vector<std::string>{"cause 3", "cause 4", "cause 5", "cause 6", "cause 7"}));
  EXPECT_EQ(log.report(),
            "lanternweaver: cause 3\nlanternweaver: cause 4\nlanternweaver: cause 5\n"
            "lanternweaver: cause 6\nlanternweaver: cause 7\n");
  log.clear();
  EXPECT_EQ(log.report(), "");
  // The newline inside the cause has to come out as a backslash and an n, so that one cause stays
  // one line of the report.
  log.add("a\nb\x1b[2J");
  EXPECT_EQ(log.report(), "lanternweaver: a\\nb\\x1b[2J\n");
}

TEST(Escaped, ShowsControlBytesAndBrokenLettersAsEscapes) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  // Some literals are split after a hex escape because the next character is a hex digit too: \x9b
  // followed directly by 2J would be read as \x9b2.
  const std::vector<Case> cases = {
      {"plain text and a backslash", "C:\\LANWEV\\x.txt", "C:\\LANWEV\\x.txt"},
      {"escape sequence", "TERM=\x1b]2;title\x07", "TERM=\\x1b]2;title\\x07"},
      {"named controls", "a\nb\rc\td", "a\\nb\\rc\\td"},
      {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"UTF-8 letters stay",
       "Chald\xc3\xa6"
       "ans \xe2\x82\xac \xf0\x9f\x98\x80",
       "Chald\xc3\xa6"
       "ans \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"a C1 control in UTF-8",
       "a\xc2\x9b"
       "2J",
       "a\\xc2\\x9b2J"},
      {"a lone C1 byte",
       "a\x9b"
       "2J",
       "a\\x9b2J"},
      {"a Latin-1 letter", "caf\xe9", "caf\\xe9"},
      {"a cut sequence", "\xe2\x82", "\\xe2\\x82"},
      {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Escaped(c.text), c.shown);
  }
}

}  // namespace
}  // namespace lw
