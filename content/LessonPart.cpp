// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/LessonPart.h"

#include "content/LessonData.h"
#include "platform/window/ListView.h"
#include "platform/window/Notices.h"
#include "window/LearnerTexts.h"

namespace content {

void LessonPart::load(const std::string& lessonId, bool clearFirst, bool rewind)
{
    m_state.lessonQuery = "SELECT * FROM " + m_state.lessonTable + " WHERE id = " + "'" + lessonId + "'";
    m_data.setRecordSource(m_state.lessonQuery, m_state.lessonTable, lessonId);
    if (clearFirst)
        m_list.clear();
    if (!m_data.refresh()) {
        // The lesson file's own log line says what the library found.
        if (m_notices)
            m_notices->tell("无法读取课程数据",
                "课程数据文件无法读取（" + window::fileFaultText(m_data.errorCode()) + "）：\n" + m_data.databaseName());
    } else if (m_data.rowCount() == 0 && m_notices) {
        // An empty list is no lesson: say which part the file lacks.
        m_notices->tell("没有课程内容", "课程数据文件中没有“" + lessonId + "”的内容：\n" + m_data.databaseName());
    }
    m_data.fillList(m_list, kRowIcon, m_state.newItem);
    if (rewind)
        m_data.moveFirst();
}

} // namespace content
