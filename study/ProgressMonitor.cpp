// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/ProgressMonitor.h"

#include "study/ItemAudio.h"
#include "study/VoiceRecording.h"
#include "window/StudyNames.h"

namespace study {

void ProgressMonitor::tick()
{
    // A take that stopped at its bound is handled first, and that ends the tick whatever
    // progressMode says.
    if (m_recording.noticeBound())
        return;
    switch (m_progressMode) {
    case window::progress::kRecording:
    case window::progress::kPlayback: m_recording.monitorTick(); break;
    case window::progress::kReference: m_audio.referenceTick(); break;
    // Any other mode makes the tick do nothing.
    default: break;
    }
}

} // namespace study
