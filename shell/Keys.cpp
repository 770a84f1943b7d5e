// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Keys.h"

#include <initializer_list>

#include "platform/window/ControlEvent.h"
#include "shell/WindowControls.h"
#include "study/Speed.h"
#include "study/StudyModes.h"
#include "study/VoiceRecording.h"
#include "window/StudyNames.h"

namespace shell {
namespace {

using namespace window::jiben;

// A null control is never usable; otherwise it must be both shown and effectively enabled.
bool usable(const platform::Control* control)
{
    return control && control->isShown() && control->isEffectivelyEnabled();
}

// Clicks the first of BUTTONS that is shown and usable.
bool clickFirst(std::initializer_list<const Button*> buttons)
{
    // The order of BUTTONS matters, and the first match wins. A Button that tests false (nothing
    // bound) is skipped before its host is touched.
    for (const Button* b : buttons)
        if (*b && usable(b->host)) {
            // Raising Click runs the handlers wired to the button, so the key takes the same path
            // as a mouse click.
            b->host->raise("Click");
            return true;
        }
    return false;
}

} // namespace

std::vector<int> Keys::commandKeys()
{
    using namespace platform::keys;
    // This list must hold every code the switch in keyDown handles; a key missing here would not
    // reach keyDown while another control has the focus. Letters are listed by their uppercase
    // codes.
    return { kSpace, kLeft, kRight, kOpenBracket, kCloseBracket, kEquals, 'R', 'P', 'M', 'C', kEscape, kF1, '1', '2', '3', kBackspace };
}

bool Keys::keyDown(int keyCode)
{
    auto& c = m_c;
    // The view is judged by what is shown: the follow-read screen by genduframe, and the repeat
    // bar by controlframe[1].
    const bool followRead = c.genduframe->isShown();
    const bool repeatBar = c.controlframe[1]->isShown();
    switch (keyCode) {
    case platform::keys::kSpace:
        if (followRead)
            return clickFirst({ &c.jibenbtn[kStartRun], &c.jibenbtn[kStopRun], &c.soundbtn });
        // With no row numbered 1 or above selected, the key is reported as unused.
        if (c.ListView1->selectedRow() < 1)
            return false;
        c.ListView1->raise("DblClick");
        return true;
    case platform::keys::kLeft:
        if (followRead)
            return clickFirst({ &c.previewbtn });
        // On the main view, the arrows go to the repeat buttons while the repeat bar is shown, and
        // to the plain previous/next buttons otherwise.
        return clickFirst({ repeatBar ? &c.jibenbtn[kRepeatPrevious] : &c.jibenbtn[kPrevious] });
    case platform::keys::kRight:
        if (followRead)
            return clickFirst({ &c.nextbtn });
        return clickFirst({ repeatBar ? &c.jibenbtn[kRepeatNext] : &c.jibenbtn[kNext] });
    // The letter keys work only on the main view; on the follow-read screen they return false
    // without clicking anything.
    case 'R': return !followRead && clickFirst({ &c.startrec, &c.stoprec });
    case 'P': return !followRead && clickFirst({ &c.playrec });
    case 'M': return !followRead && clickFirst({ &c.jibenbtn[kReference] });
    case 'C': return !followRead && clickFirst({ &c.cmpbtn });
    // The bracket keys pick speedbtn 3 and 4 on the follow-read screen, and 1 and 2 elsewhere.
    case platform::keys::kOpenBracket: return clickFirst({ followRead ? &c.speedbtn[3] : &c.speedbtn[1] });
    case platform::keys::kCloseBracket: return clickFirst({ followRead ? &c.speedbtn[4] : &c.speedbtn[2] });
    case platform::keys::kEquals:
        // No button stands for it: the speed part's own reset.
        m_speed.normal();
        return true;
    case platform::keys::kEscape:
        // Esc is always reported as used, even when nothing was playing or recording.
        m_modes.silence();
        m_recording.silence();
        return true;
    case platform::keys::kF1: return clickFirst({ followRead ? &c.helpbtn[1] : &c.helpbtn[0] });
    case '1':
    case '2':
    // The digit maps straight to the index: '2' - '0' gives xuanxiang[2].
    case '3': return !followRead && clickFirst({ &c.xuanxiang[static_cast<size_t>(keyCode - '0')] });
    // Backspace works only on the follow-read screen.
    case platform::keys::kBackspace: return followRead && clickFirst({ &c.backbtn1 });
    default: return false;
    }
}

void Keys::nameKeysInToolTips()
{
    auto& c = m_c;
    // Each entry holds a reference to its Button and uses its host without a check, so every
    // button must have been bound first.
    const struct {
        const Button& button;
        const char* what; // for a button without a tip of its own
        const char* key;
    } named[] = {
        { c.jibenbtn[kStartRun], "开始跟读", "空格" },
        { c.jibenbtn[kStopRun], "停止跟读", "空格" },
        { c.jibenbtn[kListen], "听读", "空格" },
        { c.soundbtn, "朗读", "空格" },
        { c.jibenbtn[kPrevious], "上一句", "←" },
        { c.jibenbtn[kRepeatPrevious], "上一句", "←" },
        { c.previewbtn, "上一句", "←" },
        { c.jibenbtn[kNext], "下一句", "→" },
        { c.jibenbtn[kRepeatNext], "下一句", "→" },
        { c.nextbtn, "下一句", "→" },
        { c.jibenbtn[kReference], "播放原音", "M" },
        { c.startrec, "开始录音", "R" },
        { c.stoprec, "停止录音", "R" },
        { c.playrec, "播放录音", "P" },
        { c.helpbtn[0], "帮助", "F1" },
        { c.helpbtn[1], "帮助", "F1" },
        { c.speedbtn[1], "放慢", "[" },
        { c.speedbtn[2], "加快", "]" },
        { c.xuanxiang[1], "日语跟读", "1" },
        { c.xuanxiang[2], "日语听读", "2" },
        { c.xuanxiang[3], "语音复读", "3" },
        { c.backbtn1, "返回", "Backspace" },
        { c.speedbtn[3], "放慢", "[" },
        { c.speedbtn[4], "加快", "]" },
        { c.cmpbtn, "先放原音，再放录音", "C" },
    };
    // Each call appends the key again. For example, a start-record button with no tip of its own
    // becomes "开始录音（R）".
    for (const auto& n : named) {
        const std::string own = n.button.host->toolTip();
        n.button.host->setToolTip((own.empty() ? std::string(n.what) : own) + "（" + n.key + "）");
    }
}

} // namespace shell
