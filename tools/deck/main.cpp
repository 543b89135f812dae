// pelkor-deck: makes and describes deck files. See Usage() in Commands.cpp.
#include "Commands.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
	// A command-line tool shows no window; the offscreen platform gives it fonts and
	// painting without a display.
	qputenv("QT_QPA_PLATFORM", "offscreen");
	QGuiApplication application(argc, argv);
	QStringList arguments = application.arguments().mid(1);
	if (arguments.isEmpty())
		return Usage();
	QString command = arguments.takeFirst();
	if (command == "draw")
		return RunDraw(arguments);
	if (command == "import-svg")
		return RunImportSvg(arguments);
	if (command == "info")
		return RunInfo(arguments);
	if (command == "sheet")
		return RunSheet(arguments);
	return Usage();
}
