// Reading a whole file that the user names, with a bound on its size.
#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>
#include <string>

// The bytes of the file at `path`, read in pieces up to `maxSize`, so that neither a wrong size
// nor an endless device (a pipe, /dev/zero) makes us allocate more than such a file may hold. A
// longer file fails with `tooLarge` as the reason.
Result<QByteArray> ReadFileBytes(const QString& path, qsizetype maxSize,
                                 const std::string& tooLarge);
