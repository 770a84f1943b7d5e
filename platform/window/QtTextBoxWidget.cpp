// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtTextBoxWidget.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include "platform/draw/QtDraw.h"
#include "platform/window/Form.h"
#include "platform/window/QtFormSupport.h"

namespace platform {

QtTextBoxWidget::QtTextBoxWidget(Control& control, QWidget* parent)
    : QWidget(parent)
    , QtControlWidget(control)
{
    const bool locked = control.attribute("locked") == "true";
    if (control.attribute("multiline") == "true") {
        auto* edit = new QTextEdit(this);
        edit->setAcceptRichText(false);
        edit->setReadOnly(locked);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QObject::connect(edit, &QTextEdit::textChanged, [this, edit] { edited(edit->toPlainText()); });
        m_multi = edit;
        m_editor = edit;
    } else {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(locked);
        edit->setFrame(false);
        edit->setAlignment(control.attribute("align") == "center" ? Qt::AlignCenter : Qt::AlignLeft);
        QObject::connect(edit, &QLineEdit::textEdited, [this](const QString& t) { edited(t); });
        m_single = edit;
        m_editor = edit;
    }
    m_editor->installEventFilter(this);
}

void QtTextBoxWidget::apply(ControlChange what)
{
    if (what == ControlChange::Text || what == ControlChange::Font || what == ControlChange::Colours)
        refresh();
    else
        QtControlWidget::apply(what);
}

void QtTextBoxWidget::refresh()
{
    m_updating = true;
    const QString text = displayText(control().text());
    if (m_multi && m_multi->toPlainText() != text)
        m_multi->setPlainText(text);
    if (m_single && m_single->text() != text)
        m_single->setText(text);
    m_editor->setFont(controlFont(control()));
    if (m_multi)
        formatLines();
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Base, qcolour(control().backColour()));
    pal.setColor(QPalette::Text, qcolour(control().foreColour()));
    m_editor->setPalette(pal);
    m_updating = false;
}

void QtTextBoxWidget::resizeEvent(QResizeEvent*)
{
    m_editor->setGeometry(rect());
}

bool QtTextBoxWidget::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && !followsActivation(static_cast<QFocusEvent*>(e)))
        control().form().setFocus(&control());
    return false;
}

// Every line an em high. Qt puts the baseline at four fifths of a fixed line height, so a CJK
// glyph's top stands a pixel or two above its line: the text starts three pixels from the top
// (and one from the sides). The boxes were drawn to hold their lines with nothing to spare, so
// there is no margin below. Setting the text resets both formats.
void QtTextBoxWidget::formatLines()
{
    QTextFrameFormat margins = m_multi->document()->rootFrame()->frameFormat();
    margins.setLeftMargin(1);
    margins.setRightMargin(1);
    margins.setTopMargin(3);
    margins.setBottomMargin(0);
    m_multi->document()->rootFrame()->setFrameFormat(margins);
    QTextCursor cursor(m_multi->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(linePitch(m_multi->font()), QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(format);
}

void QtTextBoxWidget::edited(const QString& text)
{
    if (m_updating)
        return;
    // The control keeps the text as typed; a multi-line box keeps CR LF line ends.
    QString stored = text;
    if (m_multi)
        stored.replace(u"\n"_qs, u"\r\n"_qs);
    m_updating = true;
    control().setText(u8(stored));
    m_updating = false;
    control().raise("Change");
}

} // namespace platform
