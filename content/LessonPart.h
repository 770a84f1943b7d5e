// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {
class ListView;
class Notices;
} // namespace platform

namespace content {

class LessonData;

// Rebuilds the item list from the lesson file for one part: makes the query text, runs it,
// fills the list (small icon 3 on every row) and tells the learner when the file cannot be
// read or holds nothing of the part.
class LessonPart {
public:
    // The window's query state the loading keeps up to date.
    struct State {
        std::string& lessonQuery; // the query text last given to the lesson file
        const std::string& lessonTable; // "study"
        int& newItem; // the number of the list row most recently added
    };

    LessonPart(LessonData& data, platform::ListView& list, platform::Notices* notices, State state)
        : m_data(data)
        , m_list(list)
        , m_notices(notices)
        , m_state(state)
    {
    }

    // Loads the part LESSON_ID; CLEAR_FIRST empties the list before the rows come, REWIND
    // puts the data's cursor back on its first row afterwards (the category change does both,
    // the start-up neither).
    void load(const std::string& lessonId, bool clearFirst, bool rewind);

    static constexpr int kRowIcon = 3;

private:
    LessonData& m_data;
    platform::ListView& m_list;
    platform::Notices* m_notices;
    State m_state;
};

} // namespace content
