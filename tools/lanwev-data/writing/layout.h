#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "format/record_layout.h"

namespace lwd {

using lw::kMaxHeadingLength;
using lw::kMaxRecords;
using lw::kMaxTopicRecords;
using lw::kRecordLength;
using lw::kReferenceMarker;

// One scripture, in code page 437: its reference ("Heb 11:1") and its text.
struct Scripture {
  std::string reference;
  std::string text;
};

// The records of one scripture: a reference line (the marker, the reference,
// a blank and the first words of the text) and the text word-wrapped into the
// records after it, each padded with blanks to 50 bytes. A word longer than a
// record is cut across records.
std::vector<std::string> LayOutScripture(const Scripture& scripture);

// The heading record of a section's title (code page 437), fitted to the
// record by FittedHeading.
std::string HeadingRecord(std::string_view title);

// The lines a section's title (code page 437) is laid out in, one heading
// record each: the title itself when it fits one record, else two lines
// split at a blank, preferably after a comma or semicolon and never after a
// word such as "of the" that leads on, as evenly as the blanks allow. A
// title that two records cannot hold loses its last clauses (after "; ",
// else ", ", else its last words) and ends in "...".
std::vector<std::string> HeadingLines(std::string_view title);

// Whether HeadingLines cuts the title.
bool HeadingIsCut(std::string_view title);

// The heading records of a section's title: one for each of its HeadingLines.
std::vector<std::string> HeadingRecords(std::string_view title);

// A title of at most kMaxHeadingLength characters, without a blank, comma,
// semicolon or colon at its end. A longer one is cut at a blank (or, for one
// long word, at the limit), before any word such as "of the" that leads on
// to what is cut and before a bracket left open, and ends in "...".
std::string FittedHeading(std::string_view title);

// The scriptures of one section of a topic, under its heading (code page
// 437; none for the part before the first heading).
struct Section {
  std::string heading;
  std::vector<Scripture> scriptures;
};

struct TopicLayout {
  std::vector<std::string> records;
  std::size_t left = 0;      // scriptures left out because they did not fit
  std::size_t headings = 0;  // headings among the records (one or two records each)
};

// The records of a topic's scriptures in order, up to `maxRecords`; a
// scripture that does not fit whole is left out, and so is every one after it.
TopicLayout LayOutTopic(const std::vector<Scripture>& scriptures,
                        std::size_t maxRecords = kMaxTopicRecords);

// The records of a topic's sections in order: each section that keeps a
// scripture gets its heading records before its scriptures. Scriptures that
// do not fit are left out as LayOutTopic leaves them, and so is a heading
// that no scripture follows.
TopicLayout LayOutSections(const std::vector<Section>& sections,
                           std::size_t maxRecords = kMaxTopicRecords);

}  // namespace lwd
