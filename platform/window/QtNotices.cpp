// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtNotices.h"

#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/draw/QtDraw.h"
#include "platform/log/ActionLog.h"

namespace platform {

// A notice's box, placed by its owner once it knows its size, just before it is first shown.
// A box told before the window first shows waits for the window.
class QtNotices::Box : public QMessageBox {
public:
    Box(QtNotices& owner, const QString& title, const QString& text)
        : QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(false); // the window goes on working while the message stands
    }
    bool isWaiting = false;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e); // sizes the box
        m_owner.standOver(*this);
    }

private:
    QtNotices& m_owner;
};

namespace {

QPoint centredOn(const QRect& area, QSize size)
{
    return area.center() - QPoint(size.width() / 2, size.height() / 2);
}

} // namespace

QtNotices& QtNotices::instance()
{
    static QtNotices notices;
    return notices;
}

Notices& qtNotices()
{
    return QtNotices::instance();
}

void QtNotices::tell(const std::string& title, const std::string& message)
{
    actionlog::write("notice", title + ": " + message);
    std::fprintf(stderr, "main: %s: %s\n", title.c_str(), message.c_str());
    // A message of a title that still stands replaces its text, so that the same trouble
    // met again and again (a run over many missing clips) leaves one box, not a pile.
    QPointer<Box>& standing = m_boxes[title];
    if (standing && (standing->isVisible() || standing->isWaiting)) { // a box answered is hidden until it is deleted
        standing->setText(qs(message));
        standing->raise();
        return;
    }
    auto* box = new Box(*this, qs(title), qs(message));
    standing = box;
    // Shown before the window, the box would end up under it.
    box->isWaiting = m_window && !m_window->isMinimized() && !m_window->isVisible();
    if (!box->isWaiting)
        box->show();
}

bool QtNotices::confirm(const std::string& title, const std::string& question)
{
    QWidget* parent = isWindowUp() ? QApplication::activeWindow() : nullptr;
    QMessageBox box(QMessageBox::Question, qs(title), qs(question), QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(u"是"_qs, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(u"否"_qs, QMessageBox::NoRole);
    box.setDefaultButton(noButton);
    box.exec();
    const bool yes = box.clickedButton() == yesButton;
    actionlog::write("notice.ask", title + ": " + question + ": " + (yes ? "yes" : "no"));
    return yes;
}

void QtNotices::setWindow(QWidget* window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool QtNotices::isWindowUp() const
{
    return m_window && !m_window->isMinimized();
}

// Called as BOX is first shown, before the window system has it: its place is that of its
// frame's top left corner, and its frame is not known yet, so its client area stands centred
// a title bar's height low.
void QtNotices::standOver(QMessageBox& box) const
{
    QWindow* handle = box.windowHandle();
    if (!handle)
        return;
    if (isWindowUp()) {
        // A box that belongs to the window stays above it.
        handle->setTransientParent(m_window->windowHandle());
        box.move(centredOn(m_window->frameGeometry(), box.size()));
    } else {
        // A box of a minimised window would go with it: it stands alone, on the screen.
        handle->setTransientParent(nullptr);
        const QScreen* screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen();
        box.move(centredOn(screen->availableGeometry(), box.size()));
    }
}

void QtNotices::windowCameUp()
{
    for (auto& [title, box] : m_boxes) {
        if (!box)
            continue;
        if (box->isWaiting) {
            box->isWaiting = false;
            box->show();
        } else if (box->isVisible() && box->windowHandle()) {
            // It stays where it stands: a box moved while shown would jump by its frame.
            box->windowHandle()->setTransientParent(m_window->windowHandle());
            box->raise();
        }
    }
}

bool QtNotices::eventFilter(QObject* watched, QEvent* event)
{
    // The window shown or brought back: the boxes go over it. They are shown after the
    // window's own request to be shown, so the window system puts them on top.
    if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange))
        QTimer::singleShot(0, this, [this] {
            if (isWindowUp() && m_window->isVisible())
                windowCameUp();
        });
    return false;
}

} // namespace platform
