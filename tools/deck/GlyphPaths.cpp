#include "GlyphPaths.h"

#include <QFont>
#include <QTransform>

QPainterPath GlyphPath(const QString& text, QRectF box, GlyphFont font)
{
	QFont face(font == GlyphFont::kSansBold ? "DejaVu Sans" : "DejaVu Serif");
	face.setBold(true);
	face.setPixelSize(100);
	face.setHintingPreference(QFont::PreferNoHinting);
	QPainterPath path;
	path.addText(0, 0, face, text);
	QRectF ink = path.boundingRect();
	if (ink.isEmpty())
		return {};
	qreal scale = box.height() / ink.height();
	qreal xScale = std::min(scale, box.width() / ink.width());
	QTransform transform;
	transform.translate(box.center().x(), box.top());
	transform.scale(xScale, scale);
	transform.translate(-ink.center().x(), -ink.top());
	return transform.map(path);
}
