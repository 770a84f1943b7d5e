// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtAlertSink.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/draw/QtDraw.h"

namespace platform {

void QtAlertSink::alert(const std::string& message, const std::string& title)
{
    // Parented to the active window; exec() runs its own event loop and returns once OK is
    // pressed.
    QMessageBox box(QMessageBox::Critical, qs(title), qs(message), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace platform
