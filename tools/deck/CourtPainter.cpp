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

// One head of the double-headed panel, in the panel's top half.
void DrawHead(QPainter& painter, QRectF half, int suit, int value)
{
	qreal w = half.width(), h = half.height();
	QRectF crown(half.center().x() - w * 0.29, half.top() + h * 0.08, w * 0.58, h * 0.33);
	DrawHeadDress(painter, value, crown);
	QRectF letter(half.left() + w * 0.25, half.top() + h * 0.47, w * 0.5, h * 0.44);
	painter.fillPath(GlyphPath(RankOf(value).letter, letter, GlyphFont::kSerifBold),
	                 SuitColor(suit));
	qreal pip = h * 0.22;
	qreal pipY = letter.center().y();
	DrawPip(painter, suit, QPointF(half.left() + w * 0.16, pipY), pip);
	DrawPip(painter, suit, QPointF(half.right() - w * 0.16, pipY), pip);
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
