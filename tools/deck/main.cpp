// pelkor-deck: makes and describes deck files. See Usage() in Commands.cpp.
#include "Commands.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Qt's own chatter (missing runtime folders and the like) would bury the one line a failed
// command prints; only its serious messages get through.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
	if (type == QtCriticalMsg || type == QtFatalMsg)
		std::fprintf(stderr, "pelkor-deck: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
	qInstallMessageHandler(QuietMessages);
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
