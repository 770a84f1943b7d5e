// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions/chooser/CourseChooser.h"

#include <array>

#include "companions/common/WindowChrome.h"
#include "controls/button/ButtonEx.h"
#include "platform/log/ActionLog.h"
#include "platform/window/CustomControl.h"
#include "platform/window/Form.h"
#include "platform/window/ListView.h"

namespace companions {
namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr const char* kFirstPart = "基本课文";

// Column widths of the list, in twips: code, title, parts.
constexpr int kCodeWidth = 1080;
constexpr int kTitleWidth = 3300;
constexpr int kPartsWidth = 2880;

// The short names of the parts in the list.
constexpr std::array<const char*, 3> kPartShortNames = { "基本", "应用", "单词" };

} // namespace

// Walks the parts by index, reading `lesson.items` and `kPartShortNames` at the same index `p` and
// skipping parts with zero items. For example, items {9, 0, 12} give "基本 9 · 单词 12". When every
// count is zero, the placeholder text is returned instead of an empty string.
std::string describeParts(const platform::CourseLesson& lesson)
{
    std::string text;
    for (std::size_t p = 0; p < platform::kLessonParts.size(); ++p) {
        if (lesson.items[p] == 0)
            continue;
        // The " · " separator goes only before the second and later parts, since `text` is still
        // empty for the first part kept.
        text += (text.empty() ? "" : " · ") + std::string(kPartShortNames[p]) + " " + std::to_string(lesson.items[p]);
    }
    return text.empty() ? "（没有内容）" : text;
}

// The form and the catalog are held by reference, so both must outlive the chooser.
CourseChooser::CourseChooser(platform::Form& form, CompanionServices services, platform::LessonCatalog& catalog)
    : m_form(form)
    , m_io(std::move(services))
    , m_catalog(catalog)
{
}

// The finder gathers every lookup first and reports all the missing names at once through
// `result()`. Handlers are wired only after that check passes, because `m_ok`, `m_list` and `back`
// may be null before it.
platform::Status CourseChooser::bind()
{
    ControlFinder finder(m_form);
    WindowChrome::bind(m_form, finder, "selvornmag", "minbtn", "exitbtn", [this] { goBack(); });
    m_list = finder.findAs<platform::ListView>("lessonlist");
    m_note = finder.find("notelabel");
    m_ok = finder.findAs<platform::CustomControl>("okbtn");
    auto* back = finder.findAs<platform::CustomControl>("backbtn");
    if (platform::Status found = finder.result(); !found)
        return found;

    // The button click, a double click in the list and an Enter release all end in `choose()`,
    // which itself guards against no selection and against an ended chooser.
    m_ok->on("Click", [this](const platform::ControlEvent&) { choose(); });
    back->on("Click", [this](const platform::ControlEvent&) { goBack(); });
    m_list->on("DblClick", [this](const platform::ControlEvent&) { choose(); });
    m_list->on("KeyUp", [this](const platform::ControlEvent& e) { listKeyUp(e.keyCode); });
    // Esc works wherever the focus is: the buttons pass their keys on too.
    for (platform::CustomControl* button : { m_ok, back })
        button->on("KeyDown", [this](const platform::ControlEvent& e) {
            if (e.keyCode == kEscape)
                goBack();
        });
    // Closing the window passes `closing = true`, so the program ends even when the way back
    // cannot be started.
    m_form.on("Unload", [this](const platform::ControlEvent&) { goBack(true); });
    return platform::success();
}

// For example: Enter is released and the settings cannot be written, so a box is told and
// `m_answerKey` becomes 13. The Enter press that dismisses the box then has its release reach the
// list. That release matches `m_answerKey`, clears it and returns without choosing again.
void CourseChooser::listKeyUp(int keyCode)
{
    // The list hears only key releases. A message box shown on a release of Enter (or Esc) is
    // dismissed by pressing that key again, and its release then comes to the list: that one
    // release answers the box and does not act again.
    if (keyCode == m_answerKey) {
        m_answerKey = 0;
        return;
    }
    // Any other key clears a pending answer key, so an old one cannot swallow a later release of
    // that key.
    m_answerKey = 0;
    // The told count is compared after the action to learn whether a message box was shown during
    // it.
    const int told = m_io.toldCount();
    if (keyCode == kEnter)
        choose();
    else if (keyCode == kEscape)
        goBack();
    if (m_io.toldCount() != told)
        m_answerKey = keyCode;
}

void CourseChooser::load()
{
    WindowChrome::shape(m_form);
    m_list->addColumn("课程", kCodeWidth);
    m_list->addColumn("课文", kTitleWidth);
    m_list->addColumn("内容", kPartsWidth);

    // On a failed read `m_lessons` stays empty; the list is still filled and only going back
    // remains possible.
    const platform::Result<platform::CourseLessons> read = m_catalog.lessons();
    if (!read) {
        m_io.tell("无法读取课程", "课程文件无法读取，现在不能选择课文。\n" + read.error().message);
        showNote("无法读取课程文件：" + m_io.folder + "/data/shuju.dat");
    } else {
        m_lessons = read.value().lessons;
        if (m_lessons.empty())
            showNote("课程文件里没有课文。");
    }
    fillList();
    m_form.setVisible(true);
    m_form.setFocus(m_list);
}

void CourseChooser::fillList()
{
    // This is the current lesson's code, or empty when there is no settings file; nothing then
    // matches, so the first row stays selected.
    const std::string current = m_io.settings ? m_io.settings->read("study", "kecheng", "") : std::string();
    // Rows are numbered from 1, matching `choose()`, which maps row r to `m_lessons[r - 1]`. If
    // several lessons share the current code, the last one listed is selected.
    int selected = m_lessons.empty() ? 0 : 1;
    for (std::size_t i = 0; i < m_lessons.size(); ++i) {
        const platform::CourseLesson& lesson = m_lessons[i];
        const int row = m_list->addRow(lesson.code, 0);
        m_list->setSubItem(row, 1, lesson.title.empty() ? "（无标题）" : lesson.title);
        m_list->setSubItem(row, 2, describeParts(lesson));
        if (lesson.code == current)
            selected = row;
    }
    m_list->select(selected);
    // The start button is enabled only when lessons exist, and only when it is a `ButtonEx`.
    if (auto* ok = m_ok->as<controls::ButtonEx>())
        ok->setEnabled(!m_lessons.empty());
}

void CourseChooser::showNote(const std::string& text)
{
    m_note->setText(text);
    m_note->setVisible(true);
}

void CourseChooser::choose()
{
    // A row of 0 or one past the lessons means nothing usable is selected, so the call does
    // nothing.
    const int row = m_list->selectedRow();
    if (m_ended || row < 1 || row > static_cast<int>(m_lessons.size()))
        return;
    const platform::CourseLesson& lesson = m_lessons[static_cast<std::size_t>(row - 1)];
    const std::string title = lesson.title.empty() ? lesson.code : lesson.title;
    // All three keys go in one `writeAll` call. A missing settings file is turned into an error,
    // so it takes the same "not saved" path as a failed write.
    const platform::Status written = m_io.settings ? m_io.settings->writeAll({ { "study", "kecheng", lesson.code },
                                         { "study", "kewen", kFirstPart }, { "setting", "kechengming", title } })
                                                   : platform::Status(platform::Error { platform::Error::Code::Other, "no settings file" });
    if (!written) {
        m_io.tell("无法保存课程选择", "设置文件无法写入，课程没有改变。\n" + written.error().message);
        return;
    }
    platform::actionlog::write("chooser.choose", lesson.code + " " + title);
    // If the player cannot be started, the chooser stays open with `m_ended` still false, so the
    // learner can try again.
    if (!m_io.start(kPlayer, "无法开始学习"))
        return;
    // `m_ended` is set before ending so that events arriving during shutdown, such as Unload,
    // cannot start a second program.
    m_ended = true;
    m_io.endProgram();
}

std::string CourseChooser::backTarget() const
{
    // Only an exact match with `kPlayer` leads back to the player; an empty value or a missing
    // settings file leads to the launcher.
    const std::string from = m_io.settings ? m_io.settings->read("tongji", "xuanze", "") : std::string();
    return from == kPlayer ? kPlayer : kLauncher;
}

void CourseChooser::goBack(bool closing)
{
    if (m_ended)
        return;
    const std::string target = backTarget();
    platform::actionlog::write("chooser.back", target);
    // A button keeps the chooser open when starting fails, but a closing window ends it anyway.
    if (!m_io.start(target, "无法返回") && !closing)
        return;
    m_ended = true;
    m_io.endProgram();
}

} // namespace companions
