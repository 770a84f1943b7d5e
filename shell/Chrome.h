#pragma once

#include "shell/WindowContext.h"

namespace platform {
class Form;
}

namespace shell {

// What a window frame would offer, done by the window itself: dragging by the two background
// pictures, minimising and restoring through the taskbar proxy `mirror`, closing, going back
// to the launcher, help, and the follow-read screen's close and back buttons.
//
// The taskbar entry the proxy stands for is the lesson window's own, so minimising the entry
// minimises the window at any time, and one activation of the entry brings it back. From a
// press of a minimise button until the entry is restored the proxy also follows the entry:
// the lesson window is hidden while the entry is minimised and shown again when it is
// restored.
class Chrome {
public:
    Chrome(WindowContext& context, platform::Form& main, platform::Form& mirror) : m_x(context), m_main(main), m_mirror(mirror) {}

    // Loading the proxy: out of sight, following once (which shows the lesson window).
    void loadMirror();
    // The proxy's follow step (run on each change of the entry's state while following).
    void mirrorTick();
    bool isFollowing() const { return m_following; }

    void backgroundMouseDown(int button);
    void minimizeClick();
    void backToLauncher(); // backbtn and exit(0)
    void exit1Click();     // close on the follow-read screen
    void backbtn1Click();  // back on the follow-read screen
    void helpbtnClick();

private:
    void restFollowReadScreen();

    WindowContext& m_x;
    platform::Form& m_main;
    platform::Form& m_mirror;
    bool m_following = false; // the proxy's timer is enabled
};

} // namespace shell
