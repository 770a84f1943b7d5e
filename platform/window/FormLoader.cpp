// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/FormLoader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/draw/QtDraw.h"
#include "platform/window/CustomControl.h"
#include "platform/window/ListView.h"
#include "platform/window/TimerControl.h"

namespace platform {
namespace {

Error bad(const std::string& what)
{
    return Error { Error::Code::BadFormat, "form description: " + what };
}

FontInfo fontFrom(const QJsonObject& o, FontInfo font = {})
{
    // Only keys present override the starting font, which is the form's font for controls and
    // properties: {"size":12} over a bold 9-point form font gives a bold 12-point font of the same
    // name.
    if (o.contains(u"name"))
        font.name = u8(o.value(u"name").toString());
    if (o.contains(u"size"))
        font.size = o.value(u"size").toDouble();
    if (o.contains(u"weight"))
        font.weight = o.value(u"weight").toInt();
    if (o.contains(u"charset"))
        font.charset = o.value(u"charset").toInt();
    font.italic = o.value(u"italic").toBool(font.italic);
    font.underline = o.value(u"underline").toBool(font.underline);
    font.strikethrough = o.value(u"strikethrough").toBool(font.strikethrough);
    return font;
}

OleColour colourFrom(const QJsonValue& v, OleColour fallback)
{
    // An array gives red, green and blue (missing entries read as 0); a number is taken as an OLE
    // colour as it stands; anything else, the string "transparent" included, gives the fallback.
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        return toOle(rgb(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt()));
    }
    if (v.isDouble())
        return static_cast<OleColour>(v.toDouble());
    return fallback;
}

std::optional<PropertyValue> propertyFrom(const QJsonValue& v, const PictureSource& pictures, const FontInfo& formFont)
{
    if (v.isBool())
        return PropertyValue(v.toBool());
    // Numbers are truncated toward zero to a 32-bit integer: 2.9 becomes 2 and -2.9 becomes -2.
    if (v.isDouble())
        return PropertyValue(static_cast<std::int32_t>(static_cast<std::int64_t>(v.toDouble())));
    if (v.isString())
        return PropertyValue(u8(v.toString()));
    // An object is a picture, a cursor picture or a font, tested in that order; a font is any
    // object with a name, read over the form's font. Null, arrays and other objects have no type
    // and fail the load.
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (o.contains(u"picture"))
            return PropertyValue(pictures ? pictures(u8(o.value(u"picture").toString())) : Picture::absent());
        if (o.contains(u"cursor"))
            return PropertyValue(pictures ? pictures(u8(o.value(u"cursor").toString())) : Picture::absent());
        if (o.contains(u"name"))
            return PropertyValue(fontFrom(o, formFont));
    }
    return std::nullopt;
}

Status addProperties(
    PropertyBag& bag, const QJsonObject& props, const PictureSource& pictures, const FontInfo& formFont, const std::string& owner)
{
    // The first value of no known type stops the loop; values set before it stay in the bag.
    for (auto it = props.begin(); it != props.end(); ++it) {
        auto value = propertyFrom(it.value(), pictures, formFont);
        if (!value)
            return bad(owner + ": property " + u8(it.key()) + " has a value of no known type");
        bag.set(u8(it.key()), std::move(*value));
    }
    return success();
}

// Holds the caller's services, factory and picture source by reference and owns the form until
// loadForm returns it.
struct Loader {
    const FormServices& services;
    const HostedFactory& factory;
    const PictureSource& pictures;
    std::unique_ptr<Form> form;
    FontInfo formFont;
    QJsonObject propertySets;

    Picture picture(const QJsonValue& v) const { return v.isString() && pictures ? pictures(u8(v.toString())) : Picture::absent(); }

    Result<Control*> container(const QString& spec) const
    {
        if (spec.isEmpty())
            return static_cast<Control*>(nullptr);
        // "Frame1(2)" names Frame1 at index 2 and "Frame1" the plain control; a "(" at position 0,
        // or no closing ")", leaves the whole spec as the name. An empty spec means the form
        // itself (nullptr).
        int index = -1;
        QString name = spec;
        const qsizetype open = spec.indexOf(u'(');
        if (open > 0 && spec.endsWith(u')')) {
            name = spec.left(open);
            index = spec.mid(open + 1, spec.size() - open - 2).toInt();
        }
        // Controls are created in listing order, so a container must be listed before the controls
        // inside it.
        Control* c = form->find(u8(name), index);
        if (!c)
            return bad("container " + u8(spec) + " is not listed before its controls");
        return c;
    }

    Result<Control*> create(const QJsonObject& o)
    {
        const std::string name = u8(o.value(u"name").toString());
        const int index = o.value(u"index").toInt(-1);
        const std::string kind = u8(o.value(u"kind").toString());
        const std::string who = index < 0 ? name : name + "(" + std::to_string(index) + ")";
        if (name.empty())
            return bad("a control without a name");
        // The check runs before the add, so two entries with the same name and index fail here.
        if (form->find(name, index))
            return bad(who + " is listed twice");
        Control* c = nullptr;
        // Built-in kinds become plain controls; among them only a TextBox takes the focus, and a
        // Hidden one starts invisible.
        if (kind == "Label" || kind == "TextBox" || kind == "Frame" || kind == "Image" || kind == "PictureBox" || kind == "Hidden") {
            static const std::pair<const char*, ControlKind> kinds[]
                = { { "Label", ControlKind::Label }, { "TextBox", ControlKind::TextBox }, { "Frame", ControlKind::Frame },
                      { "Image", ControlKind::Image }, { "PictureBox", ControlKind::PictureBox }, { "Hidden", ControlKind::Hidden } };
            ControlKind k = ControlKind::Label;
            for (const auto& [n, v] : kinds)
                if (kind == n)
                    k = v;
            c = &form->add<Control>(k, name, index);
            c->setTakesFocus(k == ControlKind::TextBox);
            if (k == ControlKind::Hidden)
                c->setVisible(false);
        } else if (kind == "Timer") {
            c = &form->add<TimerControl>(name, index);
        } else if (kind == "ListView") {
            c = &form->add<ListView>(name, index);
        } else {
            // Any other kind goes to the factory; no factory, or one that returns nothing, fails
            // the load with the kind in the message.
            std::unique_ptr<HostedControl> hosted = factory ? factory(kind) : nullptr;
            if (!hosted)
                return bad(who + " is of unknown kind \"" + kind + "\"");
            c = &form->add<CustomControl>(name, index, std::move(hosted));
        }
        auto parent = container(o.value(u"in").toString());
        if (!parent)
            return parent.error();
        c->setContainer(parent.value());
        return c;
    }

    Status configure(Control& c, const QJsonObject& o)
    {
        const QJsonArray place = o.value(u"place").toArray();
        // place is optional, but when given it needs all four numbers.
        if (!place.isEmpty() && place.size() != 4)
            return bad(c.displayName() + ": place needs left, top, width and height");
        if (place.size() == 4)
            c.move(place.at(0).toInt(), place.at(1).toInt(), place.at(2).toInt(), place.at(3).toInt());
        c.setFont(fontFrom(o.value(u"font").toObject(), formFont));
        if (o.contains(u"lang"))
            c.setLanguage(u8(o.value(u"lang").toString()));
        const QJsonValue back = o.value(u"back");
        // TextBoxes default to window colours and other controls to button colours; a Label with
        // no back is transparent, while a Label with back [255,255,255] is opaque white.
        c.setColours(colourFrom(back, c.kind() == ControlKind::TextBox ? kSysWindow : kSysButtonFace),
            colourFrom(o.value(u"fore"), c.kind() == ControlKind::TextBox ? kSysWindowText : kSysButtonText),
            back.toString() == u"transparent" || (back.isUndefined() && c.kind() == ControlKind::Label));
        if (o.contains(u"text"))
            c.setText(u8(o.value(u"text").toString()));
        if (o.contains(u"picture"))
            c.setPicture(picture(o.value(u"picture")));
        if (o.contains(u"tip"))
            c.setToolTip(u8(o.value(u"tip").toString()));
        if (o.contains(u"pointer"))
            c.setPointer(o.value(u"pointer").toInt(), picture(o.value(u"icon")));
        const QJsonObject attributes = o.value(u"attributes").toObject();
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            c.setAttribute(u8(it.key()), u8(it.value().toVariant().toString()));
        // Hidden controls and timers start invisible unless visible says otherwise; every control
        // starts enabled unless told otherwise.
        c.setVisible(o.value(u"visible").toBool(c.kind() != ControlKind::Hidden && c.kind() != ControlKind::Timer));
        c.setEnabled(o.value(u"enabled").toBool(true));
        // A self-drawn control loads its properties last, so its extent comes from the place set
        // above.
        if (auto* custom = dynamic_cast<CustomControl*>(&c))
            return loadCustom(*custom, o);
        return success();
    }

    Status loadCustom(CustomControl& c, const QJsonObject& o)
    {
        PropertyBag bag;
        // The stored extent is the placed size converted from twips to pixels to himetric, so the
        // hosted control reads the size the description gave.
        bag.set("_extentx", static_cast<std::int32_t>(Picture::pixelsToHimetric(twipsToPixels(c.width()))));
        bag.set("_extenty", static_cast<std::int32_t>(Picture::pixelsToHimetric(twipsToPixels(c.height()))));
        // Property sets apply in the order use lists them, then the control's own props, each set
        // into the bag after the ones before it.
        for (const QJsonValue set : o.value(u"use").toArray()) {
            if (!propertySets.contains(set.toString()))
                return bad(c.displayName() + ": no property set " + u8(set.toString()));
            if (auto s = addProperties(bag, propertySets.value(set.toString()).toObject(), pictures, formFont, c.displayName()); !s)
                return s;
        }
        if (auto s = addProperties(bag, o.value(u"props").toObject(), pictures, formFont, c.displayName()); !s)
            return s;
        c.load(&bag);
        return success();
    }
};

} // namespace

Result<std::unique_ptr<Form>> loadForm(
    const std::string& json, const FormServices& services, const HostedFactory& factory, const PictureSource& pictures)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    // A parse failure reports Qt's message and the byte offset.
    if (doc.isNull())
        return bad(u8(parseError.errorString()) + " at offset " + std::to_string(parseError.offset));
    // A root that is not an object reads as an empty one, giving an unnamed form with no controls.
    const QJsonObject root = doc.object();
    Loader loader { services, factory, pictures, std::make_unique<Form>(u8(root.value(u"name").toString()), services), {}, {} };
    Form& form = *loader.form;
    form.setCaption(u8(root.value(u"caption").toString()));
    form.setSize(root.value(u"width").toInt(), root.value(u"height").toInt());
    form.setIcon(loader.picture(root.value(u"icon")));
    loader.formFont = fontFrom(root.value(u"font").toObject());
    loader.propertySets = root.value(u"propertySets").toObject();
    // Each control is created and configured before the next is read, so a later control can use
    // an earlier one as its container.
    for (const QJsonValue v : root.value(u"controls").toArray()) {
        const QJsonObject o = v.toObject();
        auto created = loader.create(o);
        if (!created)
            return created.error();
        if (auto s = loader.configure(*created.value(), o); !s)
            return s.error();
    }
    std::vector<std::string> order;
    for (const QJsonValue v : root.value(u"order").toArray())
        order.push_back(u8(v.toString()));
    // The back-to-front listing is kept for the view; the window's order is the stored one.
    std::vector<Control*> stacking;
    for (const auto& c : form.controls())
        stacking.push_back(c.get());
    // Each control's z attribute is its position in the listing, 0 first, recorded before
    // setWindowOrder can reorder the controls.
    for (size_t i = 0; i < stacking.size(); ++i)
        stacking[i]->setAttribute("z", std::to_string(i));
    if (!order.empty())
        form.setWindowOrder(order);
    return std::move(loader.form);
}

} // namespace platform
