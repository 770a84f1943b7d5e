// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the lesson window's boxes and labels, checked on pixels: every line a box is drawn
// to hold shows whole, in the CJK faces that stand in for the design font, and a text longer
// than its box shows that it goes on.

#include "platform/window/QtFormView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>

#include "platform/window/FormLoader.h"

namespace {

constexpr QRgb kBack = qRgb(227, 235, 211);

// A form holding one control described by JSON twice: as the window has it ("box") and as
// tall as the window ("tall"), where nothing of its text can be cut.
struct Twins {
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<platform::QtFormView> view;

    Twins(const std::string& kind, int width, int height, const std::string& font, const std::string& extra)
    {
        const std::string common = R"("kind": ")" + kind + R"(", "font": )" + font + R"(, "back": [227, 235, 211])" + extra;
        const std::string json = R"({"name": "text", "width": 12000, "height": 9000, "controls": [
            {"name": "box", "place": [0, 0, )"
            + std::to_string(width) + ", " + std::to_string(height) + "], " + common + R"(},
            {"name": "tall", "place": [0, 1500, )"
            + std::to_string(width) + ", 6000], " + common + "}]}";
        auto loaded = platform::loadForm(json, platform::QtFormView::services(), {}, {});
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
        form = std::move(loaded).value();
        view = std::make_unique<platform::QtFormView>(*form);
        form->setVisible(true);
        QApplication::processEvents();
    }
    void setText(const std::string& text)
    {
        form->find("box")->setText(text);
        form->find("tall")->setText(text);
        QApplication::processEvents();
    }
    QWidget* widget(const char* name) const { return static_cast<QWidget*>(view->widgetOf(*form->find(name))); }
};

struct Ink {
    int top = -1, bottom = -1; // the first and last row holding ink; -1 for none
    int height() const { return bottom - top + 1; }
};

// The rows of W's picture that hold ink (any pixel off the background).
Ink inkOf(QWidget* w)
{
    const QImage image = w->grab().toImage();
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBack) {
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
                break;
            }
    return ink;
}

// The lines a text box's text takes.
int lineCount(QWidget* box)
{
    const QTextDocument* doc = box->findChild<QTextEdit*>()->document();
    int lines = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

const std::string kSong = R"({"name": "宋体", "size": 14.25})";
const std::string kSongSmall = R"({"name": "宋体", "size": 10.5})";
const std::string kPane = R"(, "attributes": {"multiline": "true", "locked": "true"})";

// Lesson texts: sentences that take two lines of the boxes, and readings with descenders.
const char* kJapanese = "日曜日の朝、私は家族と一緒に近くの公園へ散歩に行きました。それから駅前の喫茶店でコーヒーを飲みました。";
const char* kChinese = "星期天早上，我和家人一起去附近的公园散步。然后我们在车站前的咖啡店喝了咖啡，聊了很久。";
const char* kReading = "りょこう ryokou, gyūnyū, jump, quiz, happy";

} // namespace

TEST(QtFormViewText, EveryLineABoxHoldsShowsWhole)
{
    const struct {
        const char* name;
        int width, height; // twips, as the window has the box
        const char* lang;
        const char* text;
        int lines;
    } cases[] = {
        { "Japanese pane", 8655, 735, "ja", kJapanese, 2 },
        { "Chinese pane", 8655, 855, "", kChinese, 2 },
        { "follow-read Japanese box", 7935, 615, "ja", kJapanese, 2 },
        { "follow-read Chinese box", 7935, 615, "", kChinese, 2 },
        { "reading", 8655, 375, "ja", kReading, 1 },
        { "reading in the Japanese row", 8655, 495, "ja", kReading, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Twins t("TextBox", c.width, c.height, kSong, kPane + (*c.lang ? std::string(R"(, "lang": ")") + c.lang + "\"" : std::string()));
        t.setText(c.text);
        QWidget* box = t.widget("box");
        QWidget* tall = t.widget("tall");
        ASSERT_TRUE(box->findChild<QTextEdit*>() && tall->findChild<QTextEdit*>()); // the box of several lines
        EXPECT_EQ(lineCount(tall), c.lines);
        // All the text's ink lies inside the box, below its top edge, and the box shows it.
        const Ink ink = inkOf(tall);
        EXPECT_GT(ink.top, 0);
        EXPECT_LT(ink.bottom, box->height());
        EXPECT_EQ(box->grab().toImage(), tall->grab().toImage().copy(box->rect()));
        EXPECT_FALSE(box->findChild<QTextEdit*>()->verticalScrollBar()->isVisible());
    }
}

TEST(QtFormViewText, APaneScrollsOnlyWhenItsTextIsLonger)
{
    Twins t("TextBox", 8655, 735, kSong, kPane + R"(, "lang": "ja")");
    ASSERT_TRUE(t.widget("box")->findChild<QTextEdit*>());
    QScrollBar* bar = t.widget("box")->findChild<QTextEdit*>()->verticalScrollBar();
    t.setText(kJapanese);
    EXPECT_FALSE(bar->isVisible());
    t.setText(std::string(kJapanese) + "\r\n" + kJapanese);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    t.setText("日文\r\n");
    EXPECT_FALSE(bar->isVisible());
}

TEST(QtFormViewText, ALabelShowsTheLinesItHoldsAndEndsALongerTextWithItsToolTip)
{
    Twins t("Label", 4935, 495, kSongSmall, R"(, "lang": "ja")");
    QWidget* window = static_cast<QWidget*>(t.view->window());
    QWidget* box = t.widget("box");
    const auto tipOver = [&](QWidget* label) {
        QToolTip::hideText();
        const QPoint at = label->mapTo(window, QPoint(5, 5));
        QHelpEvent help(QEvent::ToolTip, at, window->mapToGlobal(at));
        QApplication::sendEvent(window, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };

    // Two lines fit the follow-read screen's labels, whole and clear of the edges.
    t.setText("私は毎朝七時に起きて、家族と一緒に朝ご飯を食べます。");
    Ink shown = inkOf(box);
    const Ink twoLines = inkOf(t.widget("tall"));
    EXPECT_GT(twoLines.height(), 20); // more than one line of 14 pixels
    EXPECT_EQ(shown.height(), twoLines.height());
    EXPECT_GT(shown.top, 0);
    EXPECT_LT(shown.bottom, box->height() - 1);
    EXPECT_TRUE(tipOver(box).isEmpty());

    // A longer text shows two lines, the second ending in "…", and the whole text as tool tip.
    const std::string longer = "私は毎朝七時に起きて、家族と一緒に朝ご飯を食べます。それから電車で会社へ行き、九時から仕事を始めます。";
    t.setText(longer);
    shown = inkOf(box);
    EXPECT_GT(inkOf(t.widget("tall")).height(), shown.height() + 10); // three lines, not two
    EXPECT_EQ(shown.height(), twoLines.height());
    EXPECT_EQ(tipOver(box), QString::fromStdString(longer));
    QToolTip::hideText();
}
