// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtLabelWidget.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "platform/draw/QtDraw.h"
#include "platform/window/QtFormSupport.h"

namespace platform {
namespace {

// Where text sits in a line of PITCH pixels: its natural line box (ascent and descent) is
// centred in the line, so the glyphs of a CJK face, about one em tall, fill it.
qreal baselineIn(const QFontMetricsF& metrics, int pitch)
{
    // This centres the ascent-plus-descent box within the pitch. For example, pitch 16, ascent 10
    // and descent 3 give (16 - 13) / 2 + 10 = 11.5 pixels below the line's top.
    return (pitch - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
}

// TEXT cut at its end so that it and a "…" fit WIDTH.
QString withEllipsis(QString text, const QFontMetricsF& metrics, qreal width)
{
    const QString ellipsis(QChar(0x2026));
    // Characters are dropped one at a time from the end until text plus ellipsis fits. If even the
    // ellipsis alone is too wide, the text empties and only "…" is returned.
    while (!text.isEmpty() && metrics.horizontalAdvance(text + ellipsis) > width)
        text.chop(1);
    return text + ellipsis;
}

} // namespace

QtLabelWidget::QtLabelWidget(Control& control, QWidget* parent)
    : QWidget(parent)
    , QtControlWidget(control)
{
    // Presses and moves fall through to whatever lies beneath, which is why the window, not the
    // label, shows its tool tips.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QtLabelWidget::apply(ControlChange what)
{
    // Only text, font and colours change the laid-out lines. A geometry change reaches layOut
    // through resizeEvent instead.
    if (what == ControlChange::Text || what == ControlChange::Font || what == ControlChange::Colours)
        refresh();
    else
        QtControlWidget::apply(what);
}

QString QtLabelWidget::passThroughToolTip() const
{
    if (!control().toolTip().empty())
        return qs(control().toolTip());
    // The full text becomes the tip only when some of it was hidden behind the ellipsis.
    return m_cut ? displayText(control().text()) : QString();
}

void QtLabelWidget::refresh()
{
    setFont(controlFont(control()));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, qcolour(control().foreColour()));
    pal.setColor(QPalette::Window, qcolour(control().backColour()));
    setPalette(pal);
    setAutoFillBackground(!control().isBackTransparent());
    layOut();
    update();
}

void QtLabelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const int pitch = linePitch(font());
    const std::string align = control().attribute("align");
    // The block of lines is centred vertically. For example, height 40, pitch 16 and two lines
    // give top = (40 - 32) / 2 = 4.
    const qreal top = (height() - pitch * static_cast<int>(m_lines.size())) / 2.0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const qreal free = width() - metrics.horizontalAdvance(m_lines[i]);
        // Any align value other than "center" or "right", including none, draws the line flush
        // left.
        const qreal x = align == "center" ? free / 2 : align == "right" ? free : 0;
        p.drawText(QPointF(x, top + pitch * static_cast<qreal>(i) + baselineIn(metrics, pitch)), m_lines[i]);
    }
}

void QtLabelWidget::layOut()
{
    m_lines.clear();
    m_cut = false;
    std::vector<bool> startsParagraph;
    QTextOption option;
    // A word wider than the box is broken mid-word instead of overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : displayText(control().text()).split(u'\n')) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        bool first = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            m_lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
            // This records which lines begin a paragraph, so the overflow can be rejoined with a
            // space only where a line break stood.
            startsParagraph.push_back(first);
            first = false;
        }
        layout.endLayout();
        if (first) { // an empty paragraph is an empty line
            m_lines.emplace_back();
            startsParagraph.push_back(true);
        }
    }
    // At least one line is always shown, even in a box shorter than one pitch. For example, height
    // 40 and pitch 16 fit 2 lines.
    const size_t fit = static_cast<size_t>(std::max(1, height() / linePitch(font())));
    if (m_lines.size() <= fit)
        return;
    // The last visible line and every hidden line are merged into one string, then cut to fit with
    // an ellipsis.
    QString rest = m_lines[fit - 1];
    for (size_t i = fit; i < m_lines.size(); ++i)
        rest += (startsParagraph[i] ? u" "_qs : QString()) + m_lines[i];
    m_lines.resize(fit);
    m_lines.back() = withEllipsis(rest, QFontMetricsF(font()), width());
    m_cut = true;
}

} // namespace platform
