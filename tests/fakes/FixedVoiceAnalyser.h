// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/voice/VoiceAnalyser.h"

#include <set>
#include <string>
#include <vector>

namespace fakes {

// A voice analysis that reads no file and computes nothing: a recording of D seconds gets
// ceil(D × 100) frames of one fixed, gently rising voice (so a recording compared with itself,
// or with one of another length, gives a comparison), and a clip file gets MODEL_SECONDS of
// it. A path marked missing fails as an unreadable file does. Every file asked for is kept.
class FixedVoiceAnalyser : public platform::voice::VoiceAnalyser {
public:
    double modelSeconds = 1.5;
    void setMissing(const std::string& path) { m_missing.insert(path); }

    platform::Result<platform::voice::VoiceFeatures> analyse(const platform::voice::MonoAudio& audio) const override;
    platform::Result<platform::voice::VoiceFeatures> analyseFile(const std::string& path) const override;

    mutable std::vector<std::string> filesAnalysed;

    static platform::voice::VoiceFeatures voiceOf(double seconds);

private:
    std::set<std::string> m_missing;
};

} // namespace fakes
