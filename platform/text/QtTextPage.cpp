// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextPage.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "platform/draw/QtDraw.h"

namespace platform {
namespace {

constexpr double kDefaultPoints = 10.5;
constexpr double kMargin = 14;

// The page behind TextPage: a QTextDocument, laid out once per width.
class QtTextPage : public TextPage {
public:
    // The font and margin are set before setHtml, so the page is parsed with them as its defaults.
    explicit QtTextPage(const std::string& html)
    {
        installFontSubstitutions();
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPointSizeF(kDefaultPoints);
        font.setStyleStrategy(QFont::PreferAntialias);
        m_document.setDefaultFont(font);
        m_document.setDocumentMargin(kMargin);
        m_document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    }

    int layOut(int width) override
    {
        // The document lays itself out again at the new width; the height is rounded up, so 412.3
        // px becomes 413 and the last line is not cut off.
        m_document.setTextWidth(width);
        m_height = static_cast<int>(std::ceil(m_document.size().height()));
        return m_height;
    }

    int height() const override { return m_height; }

    void draw(Surface& target, Rect area, int top) const override
    {
        if (target.isNull() || area.width <= 0 || area.height <= 0)
            return;
        {
            QPainter painter(&imageOf(target));
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setClipRect(area.x, area.y, area.width, area.height);
            painter.fillRect(area.x, area.y, area.width, area.height, Qt::white);
            // Shifts the page so that its row TOP lands on area.y: with area.y 40 and top 300,
            // page row 300 is drawn at row 40.
            painter.translate(area.x, area.y - top);
            QAbstractTextDocumentLayout::PaintContext context;
            // After the translate the clip is in page coordinates, so only the slice from TOP down
            // area.height rows is drawn.
            context.clip = QRectF(0, top, area.width, area.height);
            context.palette.setColor(QPalette::Text, QColor(0x23, 0x43, 0x4a));
            m_document.documentLayout()->draw(&painter, context);
        }
        target.adopt();
    }

private:
    QTextDocument m_document;
    int m_height = 0;
};

} // namespace

std::unique_ptr<TextPage> makeTextPage(const std::string& html)
{
    return std::make_unique<QtTextPage>(html);
}

} // namespace platform
