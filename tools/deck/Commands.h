// The commands of pelkor-deck. Each returns the process's exit status and reports a failure
// as one line naming the file and the reason on standard error.
#pragma once

#include <QStringList>

int RunDraw(const QStringList& arguments);
int RunImportSvg(const QStringList& arguments);
int RunInfo(const QStringList& arguments);
int RunSheet(const QStringList& arguments);
int Usage();
