// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted player stands in for the real one in every logic test: it must keep the same
// contract (see SdlItemPlayerTest for the real player on the same behaviours).

#include "tests/fakes/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using fakes::ScriptedPlayer;
using platform::ItemPlayer;
using Ends = std::vector<std::pair<int, int>>;

// Each case runs its script on a fresh player and then checks three things: the calls the player
// recorded, in order, the state-change pairs its callback received, and the final play state.
TEST(ScriptedPlayer, KeepsTheItemPlayerContract)
{
    const struct {
        const char* name;
        std::function<void(ScriptedPlayer&)> script;
        std::vector<std::string> calls;
        // Each pair is (old state, new state) as passed to the state-change callback, in the order
        // received.
        Ends ends;
        int state;
    } cases[] = {
        { "start, hold, start, natural end",
            [](ScriptedPlayer& p) {
                p.setFileName("/c/music/a.mp3");
                p.play();
                p.hold();
                p.play();
                // finishClip needs no deliverPending: its end is already in the list when the
                // script returns.
                p.finishClip();
            },
            { "FileName=/c/music/a.mp3", "Play", "Hold", "Play" }, { { 2, 0 } }, ItemPlayer::kStopped },
        { "hold reads held, never stopped",
            [](ScriptedPlayer& p) {
                p.setFileName("/c/music/a.mp3");
                p.play();
                p.hold();
            },
            { "FileName=/c/music/a.mp3", "Play", "Hold" }, {}, ItemPlayer::kHeld },
        { "halt raises nothing and cancels an end not yet delivered",
            [](ScriptedPlayer& p) {
                p.setFileName("/c/music/a.mp3");
                p.play();
                // finishClipLater only queues the end, and deliverPending hands it to the
                // callback, so a script can put a halt or hold between them.
                p.finishClipLater();
                p.halt();
                p.deliverPending();
            },
            { "FileName=/c/music/a.mp3", "Play", "Halt" }, {}, ItemPlayer::kStopped },
        { "an end delivered late reads the state at delivery",
            [](ScriptedPlayer& p) {
                // A play count is recorded as a call too, ahead of the file name.
                p.setPlayCount(1);
                p.setFileName("/c/music/a.mp3");
                p.play();
                p.finishClipLater();
                // The end was queued while playing but is delivered after this hold, so the
                // expected pair starts from the state at delivery, not the {2, 0} of the first
                // case.
                p.hold();
                p.deliverPending();
            },
            { "PlayCount=1", "FileName=/c/music/a.mp3", "Play", "Hold" }, { { 1, 0 } }, ItemPlayer::kStopped },
        { "a missing clip ends at once, but only when delivered",
            [](ScriptedPlayer& p) {
                p.setMissing("/c/music/gone.mp3");
                p.setFileName("/c/music/gone.mp3");
                p.play();
                p.hold();
                p.play();
                // A missing clip has zero length, and its end is pending but not yet delivered;
                // the second play adds no second end, as the single expected pair shows.
                EXPECT_EQ(p.duration(), 0.0);
                EXPECT_TRUE(p.hasPendingEnd());
                p.deliverPending();
            },
            { "FileName=/c/music/gone.mp3", "Play", "Hold", "Play" }, { { 2, 0 } }, ItemPlayer::kStopped },
        { "loading again halts silently",
            [](ScriptedPlayer& p) {
                p.setFileName("/c/music/a.mp3");
                p.play();
                p.finishClipLater();
                // Loading while an end waits records only the file name, with no Halt, and the
                // pending end is dropped, so the delivery below hands nothing over.
                p.setFileName("/c/music/a.mp3");
                p.deliverPending();
            },
            { "FileName=/c/music/a.mp3", "Play", "FileName=/c/music/a.mp3" }, {}, ItemPlayer::kStopped },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlayer player;
        Ends ends;
        // The callback is set before the script runs, so every end delivered during it is caught.
        player.setOnPlayStateChange([&](int oldState, int newState) { ends.emplace_back(oldState, newState); });
        c.script(player);
        EXPECT_EQ(player.calls(), c.calls);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(player.playState(), c.state);
    }
}

// A speed change is recorded only when the kept value changes, and each play shows the speed it
// sounds at, with no suffix for a clip that sounds at 1.0.
TEST(ScriptedPlayer, KeepsTheSpeedContract)
{
    ScriptedPlayer player;
    player.setDuration("/c/music/a.mp3", 3.0);
    player.setUnstretchable("/c/music/odd.mp3");
    player.setMissing("/c/music/gone.mp3");
    EXPECT_EQ(player.speed(), 1.0);

    player.setSpeed(0.84); // rounded to the step
    player.setSpeed(0.8); // no change: not recorded
    player.prepare("/c/music/a.mp3");
    player.setFileName("/c/music/a.mp3");
    EXPECT_DOUBLE_EQ(player.duration(), 3.75); // 3 s at 0.8
    player.play();
    player.setSpeed(9.0); // kept in range; the clip sounding keeps its speed
    EXPECT_DOUBLE_EQ(player.duration(), 3.75);
    player.hold();
    // Resuming from the hold keeps 0.8, as "Play (speed 0.8)" in the calls shows, although 1.5 is
    // now in force.
    player.play();
    // After the natural end the next play takes 1.5: 3 s / 1.5 gives the 2.0 read below.
    player.finishClip();
    EXPECT_DOUBLE_EQ(player.duration(), 2.0); // the next play's speed: 1.5
    player.play();
    player.halt();
    // A clip that cannot be stretched, or cannot be played at all, sounds at 1.0.
    player.setFileName("/c/music/odd.mp3");
    // The unstretchable clip reads the default length, not divided by 1.5, and its play is
    // recorded without a speed.
    EXPECT_DOUBLE_EQ(player.duration(), ScriptedPlayer::kDefaultDuration);
    player.play();
    player.setFileName("/c/music/gone.mp3");
    player.play();

    EXPECT_EQ(player.calls(),
        (std::vector<std::string> { "Speed=0.8", "Prepare=/c/music/a.mp3", "FileName=/c/music/a.mp3", "Play (speed 0.8)", "Speed=1.5",
            "Hold", "Play (speed 0.8)", "Play (speed 1.5)", "Halt", "FileName=/c/music/odd.mp3", "Play", "FileName=/c/music/gone.mp3",
            "Play" }));
}

TEST(ScriptedPlayer, ReportsTheScriptedDurationAndPosition)
{
    ScriptedPlayer player;
    player.setDuration("/c/music/a.mp3", 3.5);
    // Only a path given to setDuration reads its own length; any other, like b.mp3 below, reads
    // kDefaultDuration.
    player.setFileName("/c/music/a.mp3");
    EXPECT_EQ(player.duration(), 3.5);
    player.setPosition(1.25);
    EXPECT_EQ(player.currentPosition(), 0.0); // stopped
    player.play();
    player.setPosition(1.25);
    EXPECT_EQ(player.currentPosition(), 1.25);
    player.setFileName("/c/music/b.mp3");
    EXPECT_EQ(player.duration(), ScriptedPlayer::kDefaultDuration);
}

} // namespace
