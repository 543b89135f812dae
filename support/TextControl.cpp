#include "TextControl.h"

#include "qt/ControlsQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <cmath>

namespace {

// The widget of a text control: its label and field side by side, split at the divider.
class TextControlWidget final : public QWidget {
public:
	TextControlWidget() : label(new QLabel(this)), edit(new QLineEdit(this))
	{
		label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
	}

	void Split(int divider)
	{
		fDivider = divider;
		Arrange();
	}

	QLabel* label;
	QLineEdit* edit;

protected:
	void resizeEvent(QResizeEvent*) override { Arrange(); }

private:
	void Arrange()
	{
		int divider = std::clamp(fDivider, 0, width());
		label->setGeometry(0, 0, divider, height());
		label->setVisible(divider > 0);
		edit->setGeometry(divider, 0, width() - divider, height());
	}

	int fDivider = 0;
};

// A little room between the end of the label and the field.
constexpr int kLabelGap = 4;

} // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
                           BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags), fText(text != nullptr ? text : "")
{
}

BTextControl::~BTextControl()
{
	ForgetWidget(this);
}

const char* BTextControl::Text() const
{
	return fText.c_str();
}

void BTextControl::SetText(const char* text)
{
	fText = text != nullptr ? text : "";
	if (auto* widget = static_cast<TextControlWidget*>(ExistingWidget(this))) {
		QSignalBlocker quiet(widget->edit);
		widget->edit->setText(ToQString(fText));
	}
}

void BTextControl::SetDivider(float dividingLine)
{
	fDivider = std::max(0.0f, dividingLine);
	_Layout();
}

float BTextControl::Divider() const
{
	if (fDivider >= 0)
		return fDivider;
	if (Label()[0] == '\0')
		return 0;
	return std::ceil(StringWidth(Label())) + kLabelGap;
}

NativeWidget* BTextControl::CreateNativeWidget()
{
	auto* widget = new TextControlWidget;
	widget->label->setText(ToQString(Label()));
	widget->edit->setText(ToQString(fText));
	widget->setEnabled(IsEnabled());
	widget->Split(int(std::lround(Divider())));
	QLineEdit* edit = widget->edit;
	QObject::connect(edit, &QLineEdit::textChanged, widget, [widget](const QString& text) {
		if (auto* self = LiveView<BTextControl>(widget))
			self->fText = text.toStdString();
	});
	// Enter, or leaving the field after the user edited it (never after SetText).
	QObject::connect(edit, &QLineEdit::editingFinished, widget, [widget] {
		if (auto* self = LiveView<BTextControl>(widget))
			self->Invoke();
	});
	return ToNative(widget);
}

void BTextControl::LabelChanged()
{
	if (auto* widget = static_cast<TextControlWidget*>(ExistingWidget(this)))
		widget->label->setText(ToQString(Label()));
	_Layout();
}

void BTextControl::_Layout()
{
	if (auto* widget = static_cast<TextControlWidget*>(ExistingWidget(this)))
		widget->Split(int(std::lround(Divider())));
}
