// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtPlainWidget.h"

#include <QPainter>

#include "platform/draw/QtDraw.h"
#include "platform/window/QtFormSupport.h"

namespace platform {

void QtPlainWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A transparent back is not filled at all. A picture is drawn at its own size from the top
    // left, over any fill.
    if (!control().isBackTransparent())
        p.fillRect(rect(), qcolour(control().backColour()));
    if (control().picture().hasImage())
        p.drawImage(0, 0, imageOf(control().picture().image()));
}

} // namespace platform
