#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"

namespace lw::test {
namespace {

constexpr int kTopics = 45;

std::string Name(int k) {
  return "Topic " + std::to_string(k);
}

// 45 topics of two records each, the first a reference line that names the topic.
void Data(const BrowserRig& rig) {
  std::string index, records;
  for (int k = 1; k <= kTopics; ++k) {
    index += IndexLine(Name(k), 2 * k - 1, 2 * k);
    records += ReferenceRecord("Jn 3:" + std::to_string(k) + " of " + Name(k));
    records += Record("the rest of " + Name(k));
  }
  rig.data(index, records);
}

struct Seen {
  CellGrid grid;
  CursorState cursor;
  int currentRow, currentTopic;
};

Seen SeenBy(const BrowserRig& rig) {
  return {rig.console.grid(), rig.backend.lastCursor, rig.browser.currentRow,
          rig.browser.currentTopic};
}

// The browser as the reader leaves it: the bar moved to topic k with Down
// and Return pressed, then the keys after.
Seen Reached(int k, const std::vector<KeyString>& after) {
  BrowserRig rig;
  Data(rig);
  for (int i = 1; i < k; ++i) rig.backend.type(kDownKey);
  rig.backend.type(kReturnKey);
  for (const auto& key : after) rig.backend.type(key);
  rig.run();
  return SeenBy(rig);
}

// The browser started on topic k by name, then the keys.
Seen Started(const std::string& name, const std::vector<KeyString>& after) {
  BrowserRig rig;
  Data(rig);
  rig.browser.startTopic = name;
  for (const auto& key : after) rig.backend.type(key);
  rig.run();
  return SeenBy(rig);
}

void ExpectSame(const Seen& started, const Seen& reached) {
  EXPECT_EQ(started.currentRow, reached.currentRow);
  EXPECT_EQ(started.currentTopic, reached.currentTopic);
  EXPECT_EQ(started.cursor, reached.cursor);
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(started.grid.rowText(row), reached.grid.rowText(row)) << "row " << row;
  }
  EXPECT_TRUE(started.grid == reached.grid) << "the colours differ";
}

// Topics on the first page, at its foot, one past it (the list scrolls), and the last.
TEST(StartTopic, ShowsTheScreenOfTheBarMovedToTheTopicAndReturn) {
  for (const int k : {1, 7, 20, 21, 33, kTopics}) {
    SCOPED_TRACE("topic " + std::to_string(k));
    const Seen started = Started(Name(k), {});
    ExpectSame(started, Reached(k, {}));
    EXPECT_EQ(started.currentTopic, k);
    EXPECT_NE(started.grid.text(25, 1, 80).find("Scriptures found"), std::string::npos)
        << "no count line";
    EXPECT_NE(started.grid.text(4, 26, 79).find("Jn 3:" + std::to_string(k) + " of " + Name(k)),
              std::string::npos)
        << "not the topic's passage";
  }
}

TEST(StartTopic, NewTopicGoesBackToTheListWithTheBarOnIt) {
  for (const int k : {5, 21, kTopics}) {
    SCOPED_TRACE("topic " + std::to_string(k));
    const std::vector<KeyString> keys = {KeyString(1, 'n'), kUpKey, kReturnKey};
    const Seen back = Started(Name(k), {KeyString(1, 'n')});
    ExpectSame(back, Reached(k, {KeyString(1, 'n')}));
    EXPECT_EQ(back.currentTopic, k);
    ExpectSame(Started(Name(k), keys), Reached(k, keys));
  }
}

TEST(StartTopic, ANameTheIndexLacksLeavesTheListAsAPlainStartDoes) {
  BrowserRig plain;
  Data(plain);
  plain.run();
  const Seen missing = Started("Topic 99", {});
  ExpectSame(missing, SeenBy(plain));
  EXPECT_EQ(missing.currentTopic, 1);
}

}  // namespace
}  // namespace lw::test
