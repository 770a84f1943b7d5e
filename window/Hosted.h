// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/Control.h"
#include "platform/window/CustomControl.h"

namespace controls {
class ButtonEx;
class XpCheckBox;
class XpRadioButton;
class Xp_ProgressBar;
} // namespace controls

namespace window {

// A self-drawn control of the window: its place in the form (Visible, focus) and the control
// itself (its own properties, reached with ->).
template <typename T> struct Hosted {
    platform::CustomControl* host = nullptr;
    T* control = nullptr;

    T* operator->() const { return control; }
    T& operator*() const { return *control; }
    bool visible() const { return host->visible(); }
    void setVisible(bool visible) const { host->setVisible(visible); }
    explicit operator bool() const { return host && control; }
};

using Button = Hosted<controls::ButtonEx>;
using CheckBox = Hosted<controls::XpCheckBox>;
using RadioButton = Hosted<controls::XpRadioButton>;
using ProgressBar = Hosted<controls::Xp_ProgressBar>;
using Control = platform::Control*;

} // namespace window
