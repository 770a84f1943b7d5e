// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/Notices.h"

#include <map>
#include <string>

#include <QObject>
#include <QPointer>

class QMessageBox;
class QWidget;

namespace platform {

// The real notices: a message box per title that does not block the window, plus a line on
// stderr and in the action log. Every box stands above the program's window and is centred
// on it; a box told before the window is first shown waits for it and comes up with it.
// While the window is minimised a box stands on its own, centred on the screen, and goes over
// the window, where it stands, once the learner brings the window back. The view names the program's window
// (setWindow); without one, boxes are centred on the screen.
class QtNotices : public QObject, public Notices {
public:
    static QtNotices& instance();

    void tell(const std::string& title, const std::string& message) override;
    // A yes/no box over the window, waiting for the answer; logged as "notice.ask TITLE:
    // QUESTION: yes|no".
    bool confirm(const std::string& title, const std::string& question) override;

    // The window the boxes stand above (nullptr: none; boxes are centred on the screen). The
    // notices forget it when it is deleted.
    void setWindow(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Box;

    QtNotices() = default;
    // Puts BOX, about to be shown, over the window, or on its own while the window is minimised.
    void standOver(QMessageBox& box) const;
    bool isWindowUp() const;
    // Shows the boxes that waited for the window and raises the others over it.
    void windowCameUp();

    std::map<std::string, QPointer<Box>> m_boxes;
    QPointer<QWidget> m_window;
};

} // namespace platform
