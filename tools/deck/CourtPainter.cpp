#include "CourtPainter.h"

#include "CardPainter.h"
#include "GlyphPaths.h"
#include "SuitShapes.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kGold(0xe0, 0xa8, 0x24);
const QColor kGoldEdge(0x7a, 0x52, 0x08);

struct Rank {
	const char* letter;
	QColor tint;
};

const Rank& RankOf(int value)
{
	static const Rank kRanks[] = {
	    {"J", QColor(0xdc, 0xe8, 0xf8)},
	    {"Q", QColor(0xf8, 0xe0, 0xe6)},
	    {"K", QColor(0xf6, 0xea, 0xc2)},
	};
	return kRanks[value - 10];
}

QPainterPath Ball(qreal x, qreal y, qreal r)
{
	QPainterPath path;
	path.addEllipse(QPointF(x, y), r, r);
	return path;
}

// The head-dresses, in a box from -0.5 to 0.5 each way.
QPainterPath KingCrown()
{
	QPainterPath path;
	path.moveTo(-0.45, 0.5);
	path.lineTo(-0.5, -0.3);
	path.lineTo(-0.22, 0.02);
	path.lineTo(0, -0.38);
	path.lineTo(0.22, 0.02);
	path.lineTo(0.5, -0.3);
	path.lineTo(0.45, 0.5);
	path.closeSubpath();
	path = Unite(path, Ball(-0.5, -0.36, 0.1));
	path = Unite(path, Ball(0, -0.42, 0.1));
	return Unite(path, Ball(0.5, -0.36, 0.1));
}

QPainterPath QueenCoronet()
{
	QPainterPath path;
	path.moveTo(-0.42, 0.5);
	path.lineTo(-0.48, -0.02);
	path.quadTo(-0.34, 0.12, -0.24, -0.18);
	path.quadTo(-0.12, 0.04, 0, -0.3);
	path.quadTo(0.12, 0.04, 0.24, -0.18);
	path.quadTo(0.34, 0.12, 0.48, -0.02);
	path.lineTo(0.42, 0.5);
	path.closeSubpath();
	path = Unite(path, Ball(-0.48, -0.08, 0.07));
	path = Unite(path, Ball(-0.24, -0.24, 0.07));
	path = Unite(path, Ball(0.24, -0.24, 0.07));
	path = Unite(path, Ball(0.48, -0.08, 0.07));
	QPainterPath cross;
	cross.addRect(-0.04, -0.5, 0.08, 0.24);
	cross.addRect(-0.11, -0.44, 0.22, 0.07);
	return Unite(path, cross.simplified());
}

QPainterPath JackCap()
{
	// A round cap on a band, with a plume standing up from one side.
	QPainterPath path;
	path.addRect(QRectF(-0.42, 0.26, 0.84, 0.24));
	QPainterPath dome;
	dome.moveTo(-0.4, 0.3);
	dome.cubicTo(-0.4, -0.2, 0.4, -0.2, 0.4, 0.3);
	dome.closeSubpath();
	path = Unite(path, dome);
	QPainterPath plume;
	plume.moveTo(0.12, -0.04);
	plume.cubicTo(0.1, -0.3, 0.3, -0.48, 0.52, -0.5);
	plume.cubicTo(0.46, -0.3, 0.38, -0.1, 0.26, 0.0);
	plume.closeSubpath();
	return Unite(path, plume);
}

QPainterPath HeadDress(int value)
{
	switch (value) {
	case 10:
		return JackCap();
	case 11:
		return QueenCoronet();
	default:
		return KingCrown();
	}
}

void DrawHeadDress(QPainter& painter, int value, QRectF box)
{
	painter.save();
	painter.translate(box.center());
	painter.scale(box.width(), box.height());
	QPainterPath path = HeadDress(value);
	painter.fillPath(path, kGold);
	QPen edge(kGoldEdge, 0.9);
	edge.setCosmetic(true);
	painter.strokePath(path, edge);
	painter.restore();
}

struct Dress {
	QColor robe;
	QColor hair;
};

const Dress& DressOf(int value)
{
	static const Dress kDresses[] = {
	    {QColor(0x2f, 0x7a, 0x44), QColor(0x8a, 0x5a, 0x22)},
	    {QColor(0x2b, 0x4c, 0x9c), QColor(0xb0, 0x7a, 0x2a)},
	    {QColor(0xa8, 0x1e, 0x2c), QColor(0x9a, 0x92, 0x88)},
	};
	return kDresses[value - 10];
}

// Paths in the unit square of one head: x and y from 0 to 1.
QPainterPath Robe()
{
	QPainterPath path;
	path.moveTo(0.08, 1);
	path.lineTo(0.08, 0.9);
	path.cubicTo(0.1, 0.74, 0.28, 0.68, 0.4, 0.66);
	path.lineTo(0.6, 0.66);
	path.cubicTo(0.72, 0.68, 0.9, 0.74, 0.92, 0.9);
	path.lineTo(0.92, 1);
	path.closeSubpath();
	return path;
}

QPainterPath Face()
{
	QPainterPath path;
	path.addEllipse(QPointF(0.5, 0.52), 0.12, 0.13);
	return path;
}

QPainterPath Hair(int value)
{
	QPainterPath path;
	if (value == 11) {
		path.moveTo(0.36, 0.44);
		path.cubicTo(0.3, 0.62, 0.3, 0.72, 0.26, 0.8);
		path.lineTo(0.74, 0.8);
		path.cubicTo(0.7, 0.72, 0.7, 0.62, 0.64, 0.44);
		path.closeSubpath();
	} else if (value == 12) {
		path.moveTo(0.38, 0.54);
		path.cubicTo(0.4, 0.7, 0.46, 0.76, 0.5, 0.78);
		path.cubicTo(0.54, 0.76, 0.6, 0.7, 0.62, 0.54);
		path.cubicTo(0.56, 0.6, 0.44, 0.6, 0.38, 0.54);
		path.closeSubpath();
	}
	return path;
}

void FillEdged(QPainter& painter, const QPainterPath& path, QColor fill, QColor edge)
{
	painter.fillPath(path, fill);
	QPen pen(edge, 0.7);
	pen.setCosmetic(true);
	painter.strokePath(path, pen);
}

// One head of the double-headed panel, in the panel's top half: a bust with the rank's
// head-dress and robe, the letter and the suit beside it.
void DrawHead(QPainter& painter, QRectF half, int suit, int value)
{
	qreal w = half.width(), h = half.height();
	const Dress& dress = DressOf(value);
	const QColor outline(0x4a, 0x30, 0x20);
	painter.save();
	painter.translate(half.topLeft());
	painter.scale(w, h);
	if (value == 11)
		FillEdged(painter, Hair(value), dress.hair, outline);
	FillEdged(painter, Robe(), dress.robe, outline);
	QPainterPath collar;
	collar.moveTo(0.4, 0.66);
	collar.lineTo(0.5, 0.8);
	collar.lineTo(0.6, 0.66);
	QPen trim(kGold, 1.2);
	trim.setCosmetic(true);
	painter.strokePath(collar, trim);
	FillEdged(painter, Face(), QColor(0xf6, 0xd8, 0xb8), outline);
	if (value == 12)
		FillEdged(painter, Hair(value), QColor(0xec, 0xe8, 0xde), outline);
	painter.setPen(Qt::NoPen);
	painter.setBrush(outline);
	painter.drawEllipse(QPointF(0.455, 0.51), 0.02, 0.02);
	painter.drawEllipse(QPointF(0.545, 0.51), 0.02, 0.02);
	painter.restore();

	// A badge on the chest carries the suit.
	QPointF badge(half.center().x(), half.top() + h * 0.89);
	painter.setPen(QPen(kGold, 0.9));
	painter.setBrush(QColor(0xfd, 0xfb, 0xf2));
	painter.drawEllipse(badge, w * 0.1, w * 0.1);
	DrawPip(painter, suit, badge, w * 0.12);

	QRectF crown(half.left() + w * 0.3, half.top() + h * 0.12, w * 0.4, h * 0.3);
	DrawHeadDress(painter, value, crown);
	QRectF letter(half.left() + w * 0.04, half.top() + h * 0.1, w * 0.22, h * 0.3);
	painter.fillPath(GlyphPath(RankOf(value).letter, letter, GlyphFont::kSerifBold),
	                 SuitColor(suit));
	qreal pip = h * 0.22;
	DrawPip(painter, suit, QPointF(half.right() - w * 0.15, letter.center().y()), pip);
}

} // namespace

void DrawCourt(QPainter& painter, QRectF panel, int suit, int value)
{
	const Rank& rank = RankOf(value);
	QColor colour = SuitColor(suit);
	painter.save();
	QPainterPath frame;
	frame.addRoundedRect(panel, 2, 2);
	painter.fillPath(frame, rank.tint);
	QRectF top(panel.left(), panel.top(), panel.width(), panel.height() / 2);
	DrawHead(painter, top, suit, value);
	painter.translate(panel.center());
	painter.rotate(180);
	painter.translate(-panel.center());
	DrawHead(painter, top, suit, value);
	painter.restore();

	painter.setBrush(Qt::NoBrush);
	QColor gold = kGold;
	gold.setAlpha(160);
	painter.setPen(QPen(gold, 1.0));
	painter.drawRoundedRect(panel.adjusted(2, 2, -2, -2), 1, 1);
	painter.setPen(QPen(colour, 1.0));
	painter.drawPath(frame);
	QColor faint = colour;
	faint.setAlpha(90);
	painter.setPen(QPen(faint, 0.8));
	qreal middle = panel.center().y();
	painter.drawLine(QPointF(panel.left() + 3, middle), QPointF(panel.right() - 3, middle));
}
