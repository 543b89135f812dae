// Text as outlines: the corner indexes and the court letters are drawn as paths cut from the
// DejaVu fonts, fitted to a box, so that every size of card gets the same shapes.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

enum class GlyphFont { kSansBold, kSerifBold };

// The outline of text, scaled so that its ink fills box's height, centred in box, and narrowed
// where it would be wider than box.
QPainterPath GlyphPath(const QString& text, QRectF box, GlyphFont font = GlyphFont::kSansBold);
