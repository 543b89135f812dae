#include "Chooser.h"

#include "Menu.h"
#include "MenuItem.h"

namespace {

PopUpChooser sPopUpChooser;
AlertChooser sAlertChooser;
FilePanelChooser sFilePanelChooser;

} // namespace

void SetPopUpChooser(PopUpChooser chooser)
{
	sPopUpChooser = std::move(chooser);
}

void SetAlertChooser(AlertChooser chooser)
{
	sAlertChooser = std::move(chooser);
}

void SetFilePanelChooser(FilePanelChooser chooser)
{
	sFilePanelChooser = std::move(chooser);
}

void ClearTestChoosers()
{
	sPopUpChooser = nullptr;
	sAlertChooser = nullptr;
	sFilePanelChooser = nullptr;
}

PopUpChooser ChooseItemLabeled(std::string label)
{
	return [label = std::move(label)](BMenu* menu) {
		return menu != nullptr ? menu->FindItem(label.c_str()) : nullptr;
	};
}

AlertChooser PressButton(int32 index)
{
	return [index](const AlertQuestion&) { return index; };
}

FilePanelChooser ChooseFiles(std::vector<std::string> paths)
{
	return [paths = std::move(paths)](const FilePanelQuestion&) { return paths; };
}

FilePanelChooser CancelFilePanel()
{
	return [](const FilePanelQuestion&) { return std::vector<std::string>(); };
}

PopUpChooser InstalledPopUpChooser()
{
	return sPopUpChooser;
}

AlertChooser InstalledAlertChooser()
{
	return sAlertChooser;
}

FilePanelChooser InstalledFilePanelChooser()
{
	return sFilePanelChooser;
}
