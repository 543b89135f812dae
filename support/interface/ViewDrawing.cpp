// The drawing calls of BView. They draw only inside Draw, through the painter of the paint
// event that runs it; elsewhere they do nothing.
#include "Bitmap.h"
#include "View.h"
#include "BitmapQt.h"
#include "RectQt.h"
#include "ViewPrivate.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

QColor ToQColor(rgb_color color)
{
	return QColor(color.red, color.green, color.blue, color.alpha);
}

// A 1-pixel pen whose line runs along the pixel centres of the edges it is given.
QPen HairlinePen(rgb_color color)
{
	QPen pen(ToQColor(color));
	pen.setWidth(0);
	pen.setCapStyle(Qt::SquareCap);
	return pen;
}

// What a view shows is often what a screen reader is told of it, or of its parent (a pile tells
// of its top card), so a redraw asks for a look at both.
void RedrawSeen(BView::Private& view)
{
	view.AccessibleMayHaveChanged();
	if (view.parent != nullptr)
		view.parent->PrivateData()->AccessibleMayHaveChanged();
}

} // namespace

void BView::Invalidate()
{
	if (fPrivate->drawnByParent)
		fPrivate->UpdateInParent(fPrivate->frame);
	if (fPrivate->widget != nullptr)
		fPrivate->UpdateWidget(fPrivate->widget->rect());
	RedrawSeen(*fPrivate);
}

void BView::Invalidate(BRect rect)
{
	if (fPrivate->drawnByParent)
		fPrivate->UpdateInParent(ConvertToParent(rect) & fPrivate->frame);
	if (fPrivate->widget != nullptr)
		fPrivate->UpdateWidget(ToQRect(rect));
	RedrawSeen(*fPrivate);
}

void BView::SetViewColor(rgb_color color)
{
	fPrivate->viewColor = color;
	fPrivate->ApplyOpaquePaint();
	fPrivate->ForgetPicture();
}

rgb_color BView::ViewColor() const
{
	return fPrivate->viewColor;
}

void BView::SetHighColor(rgb_color color)
{
	fPrivate->highColor = color;
}

rgb_color BView::HighColor() const
{
	return fPrivate->highColor;
}

void BView::SetLowColor(rgb_color color)
{
	fPrivate->lowColor = color;
}

rgb_color BView::LowColor() const
{
	return fPrivate->lowColor;
}

void BView::SetFontSize(float size)
{
	fPrivate->fontSize = size;
	if (fPrivate->painter != nullptr)
		fPrivate->painter->setFont(fPrivate->Font());
}

void BView::SetFontBold(bool bold)
{
	fPrivate->bold = bold;
	if (fPrivate->painter != nullptr)
		fPrivate->painter->setFont(fPrivate->Font());
}

float BView::StringWidth(const char* text) const
{
	if (text == nullptr)
		return 0;
	return float(QFontMetricsF(fPrivate->Font()).horizontalAdvance(QString::fromUtf8(text)));
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	if (fPrivate->painter == nullptr || bitmap == nullptr || !bitmap->IsValid())
		return;
	fPrivate->painter->drawImage(ToQPointF(where), ImageOf(*bitmap));
}

namespace {

// The whole of `bitmap` ready to be copied pixel for pixel into `size` device pixels on a
// screen of `pixelRatio`: made once, then kept with the bitmap.
const QImage& ScaledFor(const BBitmap& bitmap, QSize size, qreal pixelRatio)
{
	const BBitmapData& data = bitmap.Data();
	if (data.image.size() == size && data.image.devicePixelRatio() == pixelRatio)
		return data.image;
	for (const BBitmapData::ScaledCopy& copy : data.scaled) {
		if (copy.deviceSize == size && copy.pixelRatio == pixelRatio)
			return copy.image;
	}
	BBitmapData::ScaledCopy& copy = data.scaled[data.nextScaled];
	data.nextScaled = (data.nextScaled + 1) % data.scaled.size();
	copy.deviceSize = size;
	copy.pixelRatio = pixelRatio;
	copy.image = data.image.size() == size
	                 ? data.image.copy()
	                 : data.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
	copy.image.setDevicePixelRatio(pixelRatio);
	return copy.image;
}

// The copy of `bitmap` made for `target` on the painter's screen, and that screen's pixel
// ratio.
const QImage& ScreenCopy(const QPainter& painter, const BBitmap& bitmap, const QRect& target,
                         qreal* ratio)
{
	*ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1;
	return ScaledFor(bitmap, QSize(qRound(target.width() * *ratio), qRound(target.height() * *ratio)),
	                 *ratio);
}

} // namespace

void BView::DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination)
{
	if (fPrivate->painter == nullptr || bitmap == nullptr || !bitmap->IsValid())
		return;
	QPainter& painter = *fPrivate->painter;
	QRect target = ToQRect(destination);
	// The whole image into a plain rectangle, as cards are drawn: copied from a copy made
	// for the screen's pixels, so it is crisp on any pixel ratio and never resampled twice.
	if (source == bitmap->Bounds() && painter.transform().type() <= QTransform::TxTranslate && !target.isEmpty()) {
		qreal ratio = 1;
		painter.drawImage(target.topLeft(), ScreenCopy(painter, *bitmap, target, &ratio));
		return;
	}
	painter.save();
	painter.setRenderHint(QPainter::SmoothPixmapTransform);
	painter.drawImage(QRectF(ToQRect(destination)), ImageOf(*bitmap), QRectF(ToQRect(source)));
	painter.restore();
}

void BView::DrawBitmapPartAsync(const BBitmap* bitmap, BRect destination, BRect part)
{
	if (fPrivate->painter == nullptr || bitmap == nullptr || !bitmap->IsValid())
		return;
	QPainter& painter = *fPrivate->painter;
	const QRect target = ToQRect(destination);
	const QRect shown = target & ToQRect(part);
	if (shown.isEmpty())
		return;
	if (painter.transform().type() <= QTransform::TxTranslate) {
		// The part of the copy made for the screen's pixels, copied pixel for pixel.
		qreal ratio = 1;
		const QImage& copy = ScreenCopy(painter, *bitmap, target, &ratio);
		const QRectF source((shown.x() - target.x()) * ratio, (shown.y() - target.y()) * ratio,
		                    shown.width() * ratio, shown.height() * ratio);
		painter.drawImage(QRectF(shown), copy, source);
		return;
	}
	painter.save();
	painter.setClipRect(shown, Qt::IntersectClip);
	DrawBitmapAsync(bitmap, bitmap->Bounds(), destination);
	painter.restore();
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	DrawBitmapAsync(bitmap, where);
}

void BView::InvertRect(BRect rect)
{
	if (fPrivate->painter == nullptr)
		return;
	QPainter& painter = *fPrivate->painter;
	painter.save();
	// White minus each colour channel: a highlight that reads on any background and undoes
	// itself when drawn twice.
	painter.setCompositionMode(QPainter::CompositionMode_Difference);
	painter.fillRect(ToQRect(rect), Qt::white);
	painter.restore();
}

void BView::StrokeRect(BRect rect)
{
	if (fPrivate->painter == nullptr)
		return;
	QRect edges = ToQRect(rect);
	if (edges.isEmpty())
		return;
	QPainter& painter = *fPrivate->painter;
	painter.save();
	painter.setRenderHint(QPainter::Antialiasing, false);
	painter.setPen(HairlinePen(fPrivate->highColor));
	painter.setBrush(Qt::NoBrush);
	// A hairline rectangle covers one pixel more than its size, so this covers `edges`.
	painter.drawRect(edges.adjusted(0, 0, -1, -1));
	painter.restore();
}

void BView::FillRect(BRect rect)
{
	if (fPrivate->painter == nullptr)
		return;
	fPrivate->painter->fillRect(ToQRect(rect), ToQColor(fPrivate->highColor));
}

void BView::StrokeLine(BPoint from, BPoint to)
{
	if (fPrivate->painter == nullptr)
		return;
	QPainter& painter = *fPrivate->painter;
	painter.save();
	painter.setRenderHint(QPainter::Antialiasing, false);
	painter.setPen(HairlinePen(fPrivate->highColor));
	painter.drawLine(ToQPoint(from), ToQPoint(to));
	painter.restore();
}

void BView::DrawString(const char* text, BPoint baseline)
{
	if (fPrivate->painter == nullptr || text == nullptr)
		return;
	QPainter& painter = *fPrivate->painter;
	painter.save();
	painter.setRenderHint(QPainter::TextAntialiasing);
	painter.setPen(ToQColor(fPrivate->highColor));
	painter.drawText(ToQPointF(baseline), QString::fromUtf8(text));
	painter.restore();
}

void BView::Sync() const {}
