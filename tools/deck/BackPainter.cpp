#include "BackPainter.h"

#include "CardPainter.h"
#include "SuitShapes.h"

#include <QPainter>

namespace {

const QColor kBorderColor(0xfd, 0xfd, 0xfa);
const QColor kEdgeColor(0x6e, 0x6e, 0x6e);
const QColor kFieldColor(0x1b, 0x3a, 0x8c);
const QColor kFieldDark(0x10, 0x25, 0x62);
const QColor kLatticeColor(0x8f, 0xb0, 0xf0);

// A diagonal lattice over rect, in lines about step pixels apart, with a dot in each cell.
void DrawLattice(QPainter& painter, QRectF rect, qreal step)
{
	QColor line = kLatticeColor;
	line.setAlpha(150);
	painter.setPen(QPen(line, 0.8));
	qreal span = rect.width() + rect.height();
	for (qreal d = -span; d <= span; d += step) {
		painter.drawLine(QPointF(rect.left() + d, rect.top()),
		                 QPointF(rect.left() + d + rect.height(), rect.bottom()));
		painter.drawLine(QPointF(rect.right() - d, rect.top()),
		                 QPointF(rect.right() - d - rect.height(), rect.bottom()));
	}
	QColor dot = kLatticeColor;
	dot.setAlpha(110);
	painter.setPen(Qt::NoPen);
	painter.setBrush(dot);
	for (qreal y = rect.top(); y <= rect.bottom() + step; y += step) {
		for (qreal x = rect.left() + step / 2; x <= rect.right() + step; x += step)
			painter.drawEllipse(QPointF(x, y + step / 2), step * 0.12, step * 0.12);
	}
}

// The centre ornament: an oval medallion with the four suits set in a cross.
void DrawMedallion(QPainter& painter, QPointF centre, qreal width)
{
	qreal rx = width / 2, ry = width * 0.62;
	painter.setPen(QPen(QColor(0xf4, 0xf1, 0xe4), 1.2));
	painter.setBrush(kFieldDark);
	painter.drawEllipse(centre, rx, ry);
	QColor ring = kLatticeColor;
	ring.setAlpha(200);
	painter.setPen(QPen(ring, 0.8));
	painter.setBrush(Qt::NoBrush);
	painter.drawEllipse(centre, rx - 2.2, ry - 2.2);
	qreal pip = width * 0.3, step = width * 0.24;
	const QPointF spots[] = {{0, -1.25}, {1, 0}, {0, 1.25}, {-1, 0}};
	const int suits[] = {kSpades, kHearts, kClubs, kDiamonds};
	for (int i = 0; i < 4; i++) {
		painter.save();
		painter.translate(centre + spots[i] * step);
		painter.scale(pip, pip);
		painter.fillPath(SuitPath(suits[i]), QColor(0xf4, 0xf1, 0xe4));
		painter.restore();
	}
}

} // namespace

QImage DrawBack(const CardPainter& card)
{
	QImage image = card.Blank();
	QPainter painter(&image);
	painter.setRenderHint(QPainter::Antialiasing);
	painter.fillPath(card.Outline(0.5), kBorderColor);
	painter.setPen(QPen(kEdgeColor, 1.0));
	painter.drawPath(card.Outline(0.5));

	qreal margin = std::max<qreal>(3.5, card.Size().width() * 0.055);
	QPainterPath field = card.Outline(margin);
	QRectF bounds = field.boundingRect();
	QLinearGradient shade(bounds.topLeft(), bounds.bottomRight());
	shade.setColorAt(0, kFieldColor.lighter(115));
	shade.setColorAt(1, kFieldDark);
	painter.fillPath(field, shade);
	painter.save();
	painter.setClipPath(field);
	DrawLattice(painter, bounds, card.Size().width() * 0.105);
	painter.restore();

	DrawMedallion(painter, bounds.center(), bounds.width() * 0.5);

	QColor frame = kLatticeColor;
	frame.setAlpha(200);
	painter.setBrush(Qt::NoBrush);
	painter.setPen(QPen(frame, 1.0));
	painter.drawPath(card.Outline(margin + 2));
	return image;
}
