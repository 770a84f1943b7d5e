// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtNotices.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

// The notice boxes standing now, as "title: text".
std::vector<std::string> standingBoxes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::string> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
    return boxes;
}

QMessageBox* boxTitled(const char* title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->windowTitle() == QString::fromUtf8(title))
            return box;
    return nullptr;
}

void closeAllBoxes()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(QtNotices, OneBoxStandsPerTitleAndEveryNoticeIsLogged)
{
    testpaths::LogCapture log;
    platform::Notices& notices = platform::qtNotices();
    notices.tell("A", "one");
    notices.tell("A", "two"); // replaces the text of the box that stands
    notices.tell("B", "three");
    auto boxes = standingBoxes();
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<std::string> { "A: two", "B: three" }));

    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->windowTitle() == QStringLiteral("A"))
            box->close(); // the learner answers it
    notices.tell("A", "four"); // a new box
    boxes = standingBoxes();
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<std::string> { "A: four", "B: three" }));
    EXPECT_EQ(log.lines, (std::vector<std::string> { "notice A: one", "notice A: two", "notice B: three", "notice A: four" }));

    closeAllBoxes();
    EXPECT_TRUE(standingBoxes().empty());
}

TEST(QtNotices, BoxesStandOverTheWindowOrAloneWhileItIsMinimised)
{
    testpaths::LogCapture log;
    platform::QtNotices& notices = platform::QtNotices::instance();
    QWidget window;
    window.setFixedSize(400, 300);
    window.move(50, 40);
    notices.setWindow(&window);

    // Told before the window shows, the box waits for it and comes up over it, centred on it.
    notices.tell("start-up", "one");
    notices.tell("start-up", "two"); // the waiting box takes the new text
    QApplication::processEvents();
    EXPECT_TRUE(standingBoxes().empty());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(standingBoxes(), (std::vector<std::string> { "start-up: two" }));
    QMessageBox* first = boxTitled("start-up");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowHandle()->transientParent(), window.windowHandle());
    EXPECT_LE((first->geometry().center() - window.geometry().center()).manhattanLength(), 2);

    // Told while the window is minimised, a box stands alone in the middle of the screen, and
    // goes over the window when the window comes back.
    window.showMinimized();
    QApplication::processEvents();
    notices.tell("minimised", "three");
    QApplication::processEvents();
    QMessageBox* alone = boxTitled("minimised");
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->isVisible());
    EXPECT_EQ(alone->windowHandle()->transientParent(), nullptr);
    EXPECT_LE((alone->geometry().center() - window.screen()->availableGeometry().center()).manhattanLength(), 2);
    window.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(alone->windowHandle()->transientParent(), window.windowHandle());

    closeAllBoxes();
    notices.setWindow(nullptr);
}
