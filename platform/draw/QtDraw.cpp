// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/QtDraw.h"

#include <QStringList>

namespace platform {

void installFontSubstitutions()
{
    // The static flag makes later calls return at once, so qtFont can call this on every use.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString sc = QStringLiteral("Noto Serif CJK SC");
    const QString jp = QStringLiteral("Noto Serif CJK JP");
    // Legacy Chinese serif names map to Noto Serif CJK SC, Japanese Mincho names to Noto Serif CJK
    // JP, and Chinese sans names to Noto Sans CJK SC.
    for (const char* name : { "宋体", "SimSun", "新宋体", "NSimSun", "楷体_GB2312" })
        QFont::insertSubstitution(QString::fromUtf8(name), sc);
    for (const char* name : { "MS Mincho", "ＭＳ 明朝", "MS PMincho", "ＭＳ Ｐ明朝" })
        QFont::insertSubstitution(QString::fromUtf8(name), jp);
    for (const char* name : { "黑体", "SimHei", "微软雅黑", "Microsoft YaHei" })
        QFont::insertSubstitution(QString::fromUtf8(name), QStringLiteral("Noto Sans CJK SC"));
}

QFont qtFont(const FontInfo& font)
{
    installFontSubstitutions();
    QFont f(qs(font.name));
    // A zero or negative stored size falls back to 9 points.
    f.setPointSizeF(font.size > 0 ? font.size : 9.0);
    // Only two weights result: 600 and above is bold, so 700 is bold and 400 is normal.
    f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace platform
