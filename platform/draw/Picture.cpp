// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/Picture.h"

namespace platform {

Picture Picture::empty()
{
    Picture p;
    p.m_kind = Kind::Empty;
    return p;
}

Picture Picture::fromSurface(Surface surface)
{
    Picture p;
    // A null surface gives an Empty picture, leaving the HIMETRIC size at 0.
    if (surface.isNull())
        return empty();
    p.m_kind = Kind::Image;
    // For example, 32 pixels gives (32 × 2540 + 48) / 96 = 847.
    p.m_widthHimetric = pixelsToHimetric(surface.width());
    p.m_heightHimetric = pixelsToHimetric(surface.height());
    p.m_image = std::make_shared<const Surface>(std::move(surface));
    return p;
}

Picture Picture::cursor(Surface surface, Point hotSpot)
{
    Picture p = fromSurface(std::move(surface));
    // The cursor flag is set only for an Image picture, but the hot spot is stored either way.
    p.m_isCursor = p.hasImage();
    p.m_hotSpot = hotSpot;
    return p;
}

const Surface& Picture::image() const
{
    // A shared empty surface lets Absent and Empty pictures still return a reference.
    static const Surface none;
    return m_image ? *m_image : none;
}

} // namespace platform
