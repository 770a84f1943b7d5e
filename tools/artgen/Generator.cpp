// SPDX-License-Identifier: GPL-3.0-or-later
#include "Generator.h"

#include <QJsonArray>
#include <QPainter>

#include <cmath>

#include "ArtSource.h"
#include "ButtonFace.h"
#include "Layers.h"

namespace artgen {
namespace {

constexpr int kDotsPerMetre = 3780; // 96 dots per inch

// Each picture starts as an ARGB32 image at 96 dpi filled with one colour, so a transparent or
// part-transparent background keeps its alpha.
QImage blank(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(colour);
    return image;
}

// The picture's background: a crop of an earlier picture at the place this one takes on
// it ({"from", "at": [x, y]} in pixels or {"from", "twips": [x, y]}), a colour, or clear.
QImage baseOf(const ArtSource& source, const QJsonObject& entry, const QSize& size)
{
    // There are three kinds of background: no "base" key gives a clear image, a string is read as
    // a colour, and any other value is read as an object naming an earlier picture to crop.
    const QJsonValue base = entry.value(QStringLiteral("base"));
    if (base.isUndefined())
        return blank(size, Qt::transparent);
    if (base.isString())
        return blank(size, source.colour(base));
    const QJsonObject o = base.toObject();
    const QImage& from = source.picture(require(o, "from").toString());
    QPoint at;
    // If both "twips" and "at" are given, "twips" wins. For example, twips [150, 300] become pixel
    // (10, 20).
    if (o.contains(QStringLiteral("twips"))) {
        const QPointF t = pointOf(o.value(QStringLiteral("twips")));
        at = twipsToPixels(t.x(), t.y());
    } else {
        at = pointOf(require(o, "at")).toPoint();
    }
    const QRect area(at, size);
    // The crop must lie wholly inside the earlier picture; nothing is padded. A 20×10 crop at (90,
    // 0) of a 100×50 picture reaches x = 110 and is refused.
    if (!from.rect().contains(area))
        fail(QStringLiteral("the base of \"%1\" lies outside \"%2\"")
                 .arg(textOf(entry, "name"), o.value(QStringLiteral("from")).toString()));
    // The crop is converted and stamped like blank(), so every base has the same format and
    // resolution whatever the earlier picture was.
    QImage crop = from.copy(area).convertToFormat(QImage::Format_ARGB32);
    crop.setDotsPerMeterX(kDotsPerMetre);
    crop.setDotsPerMeterY(kDotsPerMetre);
    return crop;
}

QSize sizeOf(const QJsonObject& entry)
{
    const QJsonArray a = require(entry, "size").toArray();
    // The size must be exactly two positive integers. A value that is not a number reads as 0
    // through toInt and is refused.
    if (a.size() != 2 || a.at(0).toInt() <= 0 || a.at(1).toInt() <= 0)
        fail(QStringLiteral("bad size of \"%1\"").arg(textOf(entry, "name")));
    return QSize(a.at(0).toInt(), a.at(1).toInt());
}

void generateSkin(ArtSource& source, const QJsonObject& entry, const QString& name, const QImage& base, std::vector<Output>& out)
{
    const QJsonObject button = require(entry, "button").toObject();
    const QJsonArray states = require(entry, "states").toArray();
    // Each listed state gives one output named name_state, so "ok" with states up and over gives
    // "ok_up" and "ok_over". Each one is kept in the source under that name for later entries to
    // use.
    for (const QJsonValue s : states) {
        const QString state = s.toString();
        // The button name and state are filled in only here, so manifestOf writes "button" and
        // "state" for skins alone. Skins never carry a hot spot.
        Output o { name + QLatin1Char('_') + state, QStringLiteral("skin"), name, state, std::nullopt,
            renderSkin(source, button, state, base) };
        o.image.setDotsPerMeterX(kDotsPerMetre);
        o.image.setDotsPerMeterY(kDotsPerMetre);
        source.keepPicture(o.name, o.image);
        out.push_back(std::move(o));
    }
}

} // namespace

QPoint twipsToPixels(double x, double y)
{
    // lround rounds halves away from zero. So 22 twips → 1.47 → 1, 23 → 1.53 → 2, and -7.5 → -0.5
    // → -1.
    return QPoint(int(std::lround(x / 15.0)), int(std::lround(y / 15.0)));
}

std::vector<Output> generate(ArtSource& source, const QJsonObject& root)
{
    std::vector<Output> out;
    for (const QJsonValue v : require(root, "pictures").toArray()) {
        const QJsonObject entry = v.toObject();
        const QString name = require(entry, "name").toString();
        try {
            // The check looks at every name kept so far, skin names such as "ok_up" included, so a
            // later picture cannot reuse one.
            if (source.hasPicture(name))
                fail(QStringLiteral("drawn twice"));
            const QSize size = sizeOf(entry);
            QImage image = baseOf(source, entry, size);
            const QString kind = textOf(entry, "kind", QStringLiteral("image"));
            // Skins ignore "layers" and "hotSpot". Their base is handed to renderSkin as the
            // underlay for every state.
            if (kind == QStringLiteral("skin")) {
                generateSkin(source, entry, name, image, out);
                continue;
            }
            // Without "layers" the array is empty and the picture is just its base.
            paintLayers(image, source, entry.value(QStringLiteral("layers")).toArray());
            Output o { name, kind, {}, {}, std::nullopt, image };
            if (entry.contains(QStringLiteral("hotSpot")))
                o.hotSpot = pointOf(entry.value(QStringLiteral("hotSpot"))).toPoint();
            // Each picture is kept before the next entry is read, so entries may only refer to
            // pictures listed before them.
            source.keepPicture(name, image);
            out.push_back(std::move(o));
        } catch (const SourceError& e) {
            fail(QStringLiteral("picture \"%1\": %2").arg(name, QString::fromUtf8(e.what())));
        }
    }
    return out;
}

QJsonObject manifestOf(const std::vector<Output>& outputs)
{
    QJsonArray list;
    for (const Output& o : outputs) {
        QJsonObject e { { QStringLiteral("name"), o.name }, { QStringLiteral("width"), o.image.width() },
            { QStringLiteral("height"), o.image.height() }, { QStringLiteral("kind"), o.kind } };
        if (!o.button.isEmpty()) {
            e.insert(QStringLiteral("button"), o.button);
            e.insert(QStringLiteral("state"), o.state);
        }
        if (o.hotSpot)
            e.insert(QStringLiteral("hotSpot"), QJsonArray { o.hotSpot->x(), o.hotSpot->y() });
        list.append(e);
    }
    return QJsonObject { { QStringLiteral("pictures"), list } };
}

} // namespace artgen
