#include "MenuField.h"

#include "Chooser.h"
#include "Menu.h"
#include "MenuItem.h"
#include "qt/ControlsQt.h"
#include "qt/MenuQt.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>
#include <functional>

namespace {

// A push button drawn with the drop-down arrow of a button that has a menu. It opens the menu
// itself, with the non-blocking popup, so that tests can drive it with keys like any menu.
class MenuButton final : public QPushButton {
protected:
	void paintEvent(QPaintEvent*) override
	{
		QStylePainter painter(this);
		QStyleOptionButton option;
		initStyleOption(&option);
		option.features |= QStyleOptionButton::HasMenu;
		painter.drawControl(QStyle::CE_PushButton, option);
	}
};

class MenuFieldWidget final : public QWidget {
public:
	MenuFieldWidget() : label(new QLabel(this)), button(new MenuButton), menu(new QMenu(this))
	{
		button->setParent(this);
		button->setAutoDefault(false);
		label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
	}

	// Where the label ends, asked again at every resize (it may depend on the width).
	std::function<int()> divider;

	void Arrange()
	{
		int split = std::clamp(divider ? divider() : 0, 0, width());
		label->setGeometry(0, 0, split, height());
		label->setVisible(split > 0);
		button->setGeometry(split, 0, width() - split, height());
	}

	QLabel* label;
	QPushButton* button;
	QMenu* menu;

protected:
	void resizeEvent(QResizeEvent*) override { Arrange(); }
};

constexpr int kLabelGap = 4;
// The most of the width the label takes when the divider follows it.
constexpr float kMaxLabelShare = 0.6f;

} // namespace

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
                       uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), fMenu(menu), fLabel(label != nullptr ? label : "")
{
	if (fMenu != nullptr)
		fMenu->SetOwner(this, [this] { _Update(); });
}

BMenuField::~BMenuField()
{
	ForgetWidget(this);
	delete fMenu;
}

BMenu* BMenuField::Menu() const
{
	return fMenu;
}

void BMenuField::SetLabel(const char* label)
{
	fLabel = label != nullptr ? label : "";
	_Update();
}

const char* BMenuField::Label() const
{
	return fLabel.c_str();
}

void BMenuField::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	_Update();
}

bool BMenuField::IsEnabled() const
{
	return fEnabled && (fMenu == nullptr || fMenu->IsEnabled());
}

void BMenuField::SetDivider(float dividingLine)
{
	fDivider = std::max(0.0f, dividingLine);
	_Update();
}

float BMenuField::Divider() const
{
	if (fDivider >= 0)
		return fDivider;
	if (fLabel.empty())
		return 0;
	// A label too long for the frame is clipped rather than crowding out the rest.
	float wanted = std::ceil(StringWidth(fLabel.c_str())) + kLabelGap;
	return std::min(wanted, std::floor(Bounds().Width() * kMaxLabelShare));
}

std::string BMenuField::ButtonText() const
{
	if (fMenu == nullptr)
		return "";
	if (fMenu->IsLabelFromMarked()) {
		if (BMenuItem* marked = fMenu->FindMarked())
			return marked->Label();
	}
	return fMenu->Name();
}

NativeWidget* BMenuField::CreateNativeWidget()
{
	auto* widget = new MenuFieldWidget;
	widget->divider = [widget] {
		auto* self = LiveView<BMenuField>(widget);
		return self != nullptr ? int(std::lround(self->Divider())) : 0;
	};
	if (fMenu != nullptr)
		MirrorMenu(widget->menu, fMenu);
	QObject::connect(widget->button, &QPushButton::clicked, widget, [widget] {
		if (auto* self = LiveView<BMenuField>(widget))
			self->_Open();
	});
	NativeWidget* native = ToNative(widget);
	widget->label->setText(ToQString(fLabel));
	widget->button->setText(ToQString(ButtonText()));
	widget->setEnabled(IsEnabled());
	widget->Arrange();
	return native;
}

void BMenuField::_Update()
{
	auto* widget = static_cast<MenuFieldWidget*>(ExistingWidget(this));
	if (widget == nullptr)
		return;
	widget->label->setText(ToQString(fLabel));
	widget->button->setText(ToQString(ButtonText()));
	widget->setEnabled(IsEnabled());
	widget->Arrange();
}

void BMenuField::_Open()
{
	auto* widget = static_cast<MenuFieldWidget*>(ExistingWidget(this));
	if (widget == nullptr || fMenu == nullptr || !IsEnabled())
		return;
	if (const PopUpChooser& chooser = InstalledPopUpChooser()) {
		BMenuItem* item = chooser(fMenu);
		// Only an item of this menu, as a person could choose.
		if (item != nullptr && fMenu->Contains(item))
			BMenu::Choose(item);
		return;
	}
	QPushButton* button = widget->button;
	widget->menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}
