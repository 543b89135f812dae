#include "CheckBox.h"

#include "qt/ControlsQt.h"

#include <QCheckBox>

namespace {

// The whole frame takes clicks, not only the indicator and the text: the frames of a layout
// are the controls' areas, and a grid cell is a bare indicator.
class FrameCheckBox final : public QCheckBox {
public:
	using QCheckBox::QCheckBox;

protected:
	bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

} // namespace

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
                     uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags)
{
}

BCheckBox::~BCheckBox() = default;

NativeWidget* BCheckBox::CreateNativeWidget()
{
	auto* box = new FrameCheckBox(ToQString(Label()));
	box->setChecked(Value() != B_CONTROL_OFF);
	box->setEnabled(IsEnabled());
	// `clicked` comes from the user only; setChecked from the program stays silent.
	QObject::connect(box, &QCheckBox::clicked, box, [box](bool checked) {
		if (auto* self = LiveView<BCheckBox>(box))
			self->SetValueByUser(checked ? B_CONTROL_ON : B_CONTROL_OFF);
	});
	return ToNative(box);
}

void BCheckBox::LabelChanged()
{
	if (auto* box = static_cast<QCheckBox*>(ExistingWidget(this)))
		box->setText(ToQString(Label()));
}

void BCheckBox::ValueChanged()
{
	if (auto* box = static_cast<QCheckBox*>(ExistingWidget(this)))
		box->setChecked(Value() != B_CONTROL_OFF);
}
