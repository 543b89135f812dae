#include "SuitShapes.h"

#include <QTransform>

QPainterPath Unite(const QPainterPath& a, const QPainterPath& b)
{
	const QTransform up = QTransform::fromScale(1000, 1000);
	const QTransform down = QTransform::fromScale(0.001, 0.001);
	return down.map(up.map(a).united(up.map(b)));
}

namespace {

// The flared foot shared by spades and clubs, from a joint at (±joint, top) to the bottom.
void AddStem(QPainterPath& path, qreal top, qreal joint)
{
	QPainterPath stem;
	stem.moveTo(joint, top);
	stem.quadTo(0.03, 0.42, 0.2, 0.5);
	stem.lineTo(-0.2, 0.5);
	stem.quadTo(-0.03, 0.42, -joint, top);
	stem.closeSubpath();
	path = Unite(path, stem);
}

QPainterPath Heart()
{
	QPainterPath path;
	path.moveTo(0, 0.5);
	path.cubicTo(-0.18, 0.3, -0.5, 0.1, -0.5, -0.18);
	path.cubicTo(-0.5, -0.38, -0.38, -0.5, -0.25, -0.5);
	path.cubicTo(-0.1, -0.5, -0.02, -0.4, 0, -0.3);
	path.cubicTo(0.02, -0.4, 0.1, -0.5, 0.25, -0.5);
	path.cubicTo(0.38, -0.5, 0.5, -0.38, 0.5, -0.18);
	path.cubicTo(0.5, 0.1, 0.18, 0.3, 0, 0.5);
	path.closeSubpath();
	return path;
}

QPainterPath Diamond()
{
	QPainterPath path;
	path.moveTo(0, -0.5);
	path.quadTo(0.16, -0.22, 0.39, 0);
	path.quadTo(0.16, 0.22, 0, 0.5);
	path.quadTo(-0.16, 0.22, -0.39, 0);
	path.quadTo(-0.16, -0.22, 0, -0.5);
	path.closeSubpath();
	return path;
}

QPainterPath Spade()
{
	QPainterPath path;
	path.moveTo(0, -0.5);
	path.cubicTo(0.16, -0.3, 0.5, -0.12, 0.5, 0.11);
	path.cubicTo(0.5, 0.29, 0.37, 0.37, 0.25, 0.37);
	path.cubicTo(0.13, 0.37, 0.05, 0.3, 0, 0.22);
	path.cubicTo(-0.05, 0.3, -0.13, 0.37, -0.25, 0.37);
	path.cubicTo(-0.37, 0.37, -0.5, 0.29, -0.5, 0.11);
	path.cubicTo(-0.5, -0.12, -0.16, -0.3, 0, -0.5);
	path.closeSubpath();
	AddStem(path, 0.2, 0.04);
	return path;
}

QPainterPath Club()
{
	const qreal r = 0.225;
	QPainterPath path;
	path.addEllipse(QPointF(0, -0.5 + r), r, r);
	path = Unite(path, [r] {
		QPainterPath p;
		p.addEllipse(QPointF(-0.5 + r, 0.1), r, r);
		return p;
	}());
	path = Unite(path, [r] {
		QPainterPath p;
		p.addEllipse(QPointF(0.5 - r, 0.1), r, r);
		return p;
	}());
	QPainterPath heart;
	heart.addEllipse(QPointF(0, 0.04), 0.13, 0.13);
	path = Unite(path, heart);
	AddStem(path, 0.1, 0.05);
	return path;
}

} // namespace

QPainterPath SuitPath(int suit)
{
	switch (suit) {
	case kClubs:
		return Club();
	case kDiamonds:
		return Diamond();
	case kSpades:
		return Spade();
	default:
		return Heart();
	}
}

bool IsRedSuit(int suit)
{
	return suit == kDiamonds || suit == kHearts;
}

QColor SuitColor(int suit)
{
	return IsRedSuit(suit) ? QColor(0xc8, 0x12, 0x2a) : QColor(0x16, 0x16, 0x1c);
}
