#include "FileBytes.h"

#include <QFile>

Result<QByteArray> ReadFileBytes(const QString& path, qsizetype maxSize,
                                 const std::string& tooLarge)
{
	QFile file(path);
	if (!file.open(QIODevice::ReadOnly))
		return Failure{file.errorString().toStdString()};
	QByteArray bytes;
	for (;;) {
		QByteArray piece = file.read(64 * 1024);
		if (piece.isEmpty())
			break;
		bytes += piece;
		if (bytes.size() > maxSize)
			return Failure{tooLarge};
	}
	if (file.error() != QFileDevice::NoError)
		return Failure{file.errorString().toStdString()};
	return bytes;
}
