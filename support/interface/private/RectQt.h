// Conversions between the layer's float rectangles with both edges included and Qt's integer
// ones. Coordinates round half up, the same way everywhere, so that abutting frames stay
// abutting: (0, 0, 71, 96) becomes QRect(0, 0, 72, 97).
#pragma once

#include "Rect.h"

#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>

// Frames and points may come from files and hold any number. Far beyond the screen they all
// mean "far off", so they are clamped where the toolkit's widths (at most 2^24 - 1) can still
// reach across, which also keeps the int arithmetic on them from overflowing; NaN is 0.
inline int RoundCoordinate(float value)
{
	constexpr float kFarOff = 8388608; // 2^23
	if (std::isnan(value))
		return 0;
	return int(std::floor(std::clamp(value, -kFarOff, kFarOff) + 0.5f));
}

inline QRect ToQRect(BRect rect)
{
	int left = RoundCoordinate(rect.left);
	int top = RoundCoordinate(rect.top);
	int width = RoundCoordinate(rect.right) - left + 1;
	int height = RoundCoordinate(rect.bottom) - top + 1;
	return QRect(left, top, width > 0 ? width : 0, height > 0 ? height : 0);
}

// The screen pixels that hold `rect` (a widget's coordinates) at `ratio` pixels to a
// coordinate: at a ratio such as 1.5 its edges fall inside pixels, which count whole.
inline QRect InScreenPixels(const QRect& rect, qreal ratio)
{
	return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

inline BRect ToBRect(const QRect& rect)
{
	return BRect(float(rect.left()), float(rect.top()), float(rect.left() + rect.width() - 1),
	             float(rect.top() + rect.height() - 1));
}

inline QPointF ToQPointF(BPoint point)
{
	return QPointF(point.x, point.y);
}

inline QPoint ToQPoint(BPoint point)
{
	return QPoint(RoundCoordinate(point.x), RoundCoordinate(point.y));
}

inline BPoint ToBPoint(QPointF point)
{
	return BPoint(float(point.x()), float(point.y()));
}
