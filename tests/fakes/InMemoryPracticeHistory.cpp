// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/InMemoryPracticeHistory.h"

#include <utility>

namespace fakes {

void InMemoryPracticeHistory::fail(platform::HistoryProblem problem)
{
    // Only the failure that turns the history off is kept; a later fail() neither replaces nor
    // repeats the problem still pending.
    if (m_working)
        m_problem = std::move(problem);
    m_working = false;
    // Dropping the counts is what makes counts() read zeros from now on.
    m_counts.clear();
}

void InMemoryPracticeHistory::note(platform::PracticeCounts& counts, std::chrono::system_clock::time_point when)
{
    // lastPractised only moves forward: counting with an earlier time leaves the later one in
    // place.
    if (!counts.lastPractised || *counts.lastPractised < when)
        counts.lastPractised = when;
}

std::optional<platform::HistoryProblem> InMemoryPracticeHistory::countPass(
    const platform::PracticeItem& item, std::chrono::system_clock::time_point when)
{
    if (m_working) {
        // operator[] creates the item's counts on its first pass.
        ++m_counts[item].passes;
        note(m_counts[item], when);
    }
    // Even when nothing was counted, a pending problem is returned here once and then cleared.
    return takeProblem();
}

std::optional<platform::HistoryProblem> InMemoryPracticeHistory::countTake(
    const platform::PracticeItem& item, std::chrono::system_clock::time_point when)
{
    if (m_working) {
        ++m_counts[item].takes;
        note(m_counts[item], when);
    }
    return takeProblem();
}

platform::PracticeCounts InMemoryPracticeHistory::counts(const platform::PracticeItem& item)
{
    const auto found = m_counts.find(item);
    // An unknown item reads as default counts without adding an entry.
    return found == m_counts.end() ? platform::PracticeCounts {} : found->second;
}

std::optional<platform::HistoryProblem> InMemoryPracticeHistory::takeProblem()
{
    // exchange() returns the problem and clears it in one step, so each problem is given out only
    // once.
    return std::exchange(m_problem, std::nullopt);
}

} // namespace fakes
