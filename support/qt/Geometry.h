// Conversions between the layer's float rectangles with both edges included and Qt's integer
// ones. Coordinates round half up, the same way everywhere, so that abutting frames stay
// abutting: (0, 0, 71, 96) becomes QRect(0, 0, 72, 97).
#pragma once

#include "Rect.h"

#include <QPointF>
#include <QRect>
#include <cmath>

inline int RoundCoordinate(float value)
{
	return int(std::floor(value + 0.5f));
}

inline QRect ToQRect(BRect rect)
{
	int left = RoundCoordinate(rect.left);
	int top = RoundCoordinate(rect.top);
	int width = RoundCoordinate(rect.right) - left + 1;
	int height = RoundCoordinate(rect.bottom) - top + 1;
	return QRect(left, top, width > 0 ? width : 0, height > 0 ? height : 0);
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
