#include <gtest/gtest.h>

#include <string>

#include "compiler.h"
#include "layout.h"
#include "sword_source.h"

namespace lwd {
namespace {

// Against the installed King James module (sword-text-kjv), when there is one.
TEST(SwordBible, BuildsTheFirstRecordOfHebrews11FromTheKingJamesModule) {
  std::string module;
  try {
    module = DefaultBibleModule();
  } catch (const SwordError& e) {
    GTEST_SKIP() << "no King James module installed (apt-get install sword-text-kjv): " << e.what();
  }
  SwordBible kjv(module);
  const auto topics = ParseTopicList(
      "# three topics\n"
      "Faith|Heb 11:1-3; Rom 10:17\n"
      "Love|1 Cor 13:4-7\n"
      "Hope|Rom 15:13\n");
  const BuildResult result = CompileTopics(topics, kjv);
  EXPECT_TRUE(result.warnings.empty());
  ASSERT_GE(result.data.size(), 2 * kRecordLength);
  // "Now faith is the substance of things hoped for, the evidence of things
  // not seen.": the marker, "Heb 11:1" and the words that fit in 50 bytes.
  std::string first = "\xffHeb 11:1 Now faith is the substance of things";
  first.resize(kRecordLength, ' ');
  std::string second = "hoped for, the evidence of things not seen.";
  second.resize(kRecordLength, ' ');
  EXPECT_EQ(result.data.substr(0, kRecordLength), first);
  EXPECT_EQ(result.data.substr(kRecordLength, kRecordLength), second);
  EXPECT_EQ(result.topics, 3u);
  EXPECT_EQ(result.scriptures, 9u);
  EXPECT_EQ(result.index.substr(0, 7), "Faith|1");
}

TEST(SwordBible, KnowsTheKingJamesVersification) {
  SwordVersification kjv("KJV");
  EXPECT_EQ(kjv.chapterCount(19), 150);
  EXPECT_EQ(kjv.verseCount(19, 119), 176);
  EXPECT_EQ(kjv.verseCount(65, 1), 25);
  EXPECT_EQ(kjv.verseCount(19, 151), 0);
}

}  // namespace
}  // namespace lwd
