// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// One item a learner practises, as the lesson data names it: the course code ("dext1"), the
// part ("基本课文", "应用课文", "单词") and the item's sound name ("jiben02"; it may hold
// spaces and Chinese characters). The learner's takes and practice history are kept per item.
struct PracticeItem {
    std::string course;
    std::string part;
    std::string sound;

    bool operator==(const PracticeItem&) const = default;
    auto operator<=>(const PracticeItem&) const = default;
};

} // namespace platform
