// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/history/PracticeHistory.h"

#include <map>
#include <optional>

namespace fakes {

// A practice history in memory. fail() stands for the database going wrong (at opening or
// later): the problem is said once, by takeProblem() or the next count, and the history is
// off from then on (counts read zeros, counting does nothing), as the real one.
class InMemoryPracticeHistory : public platform::PracticeHistory {
public:
    void fail(platform::HistoryProblem problem);

    std::optional<platform::HistoryProblem> countPass(
        const platform::PracticeItem& item, std::chrono::system_clock::time_point when) override;
    std::optional<platform::HistoryProblem> countTake(
        const platform::PracticeItem& item, std::chrono::system_clock::time_point when) override;
    platform::PracticeCounts counts(const platform::PracticeItem& item) override;
    std::optional<platform::HistoryProblem> takeProblem() override;
    bool isWorking() const override { return m_working; }

private:
    void note(platform::PracticeCounts& counts, std::chrono::system_clock::time_point when);

    std::map<platform::PracticeItem, platform::PracticeCounts> m_counts;
    std::optional<platform::HistoryProblem> m_problem;
    bool m_working = true;
};

} // namespace fakes
