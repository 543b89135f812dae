#include "MarkerPainter.h"

#include "CardPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A place on the table: a faint translucent card with a light rim.
void DrawPlace(QPainter& painter, const CardPainter& card)
{
	painter.fillPath(card.Outline(0.5), QColor(255, 255, 255, 38));
	painter.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
	painter.drawPath(card.Outline(0.5));
	painter.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
	painter.drawPath(card.Outline(3.5));
}

void DrawCircularArrow(QPainter& painter, QPointF centre, qreal radius)
{
	QPen pen(QColor(255, 255, 255, 190), radius * 0.28, Qt::SolidLine, Qt::RoundCap);
	painter.setPen(pen);
	painter.setBrush(Qt::NoBrush);
	QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
	painter.drawArc(ring, 100 * 16, 290 * 16);
	// The arrow head at the end of the arc (at 30 degrees past the top, clockwise).
	QPointF tip(centre.x() + radius * 0.17, centre.y() - radius);
	QPainterPath head;
	head.moveTo(tip + QPointF(radius * 0.5, 0));
	head.lineTo(tip + QPointF(-radius * 0.12, -radius * 0.45));
	head.lineTo(tip + QPointF(-radius * 0.12, radius * 0.45));
	head.closeSubpath();
	painter.setPen(Qt::NoPen);
	painter.fillPath(head, QColor(255, 255, 255, 190));
}

void DrawCrossedRing(QPainter& painter, QPointF centre, qreal radius)
{
	QPen pen(QColor(255, 255, 255, 190), radius * 0.24, Qt::SolidLine, Qt::RoundCap);
	painter.setPen(pen);
	painter.setBrush(Qt::NoBrush);
	painter.drawEllipse(centre, radius, radius);
	qreal d = radius * 0.7071;
	painter.drawLine(centre + QPointF(-d, -d), centre + QPointF(d, d));
}

} // namespace

QImage DrawMarker(const CardPainter& card, MarkerKind kind)
{
	QImage image = card.Blank();
	QPainter painter(&image);
	painter.setRenderHint(QPainter::Antialiasing);
	DrawPlace(painter, card);
	QPointF centre(card.Size().width() / 2.0, card.Size().height() / 2.0);
	qreal radius = card.Size().width() * 0.24;
	if (kind == kContMarker)
		DrawCircularArrow(painter, centre, radius);
	else if (kind == kStopMarker)
		DrawCrossedRing(painter, centre, radius);
	return image;
}
