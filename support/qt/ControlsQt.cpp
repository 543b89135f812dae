#include "qt/ControlsQt.h"

#include "qt/ViewPrivate.h"

QWidget* ExistingWidget(const BView* view)
{
	return view != nullptr ? view->PrivateData()->widget.data() : nullptr;
}

void ForgetWidget(BView* view)
{
	if (NativeWidget* native = view->PrivateData()->native)
		native->SetView(nullptr);
}
