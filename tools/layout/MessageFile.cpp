#include "MessageFile.h"

#include "FileBytes.h"

namespace {

// Why the header of `size` bytes cannot start a message that they hold, or an empty string.
std::string HeaderProblem(const FlattenedHeader& header, size_t size)
{
	using Fault = FlattenedHeader::Fault;
	switch (header.fault) {
	case Fault::kEmpty:
		return "the file is empty";
	case Fault::kTooShort:
		return "too short for a flattened message (" + std::to_string(size) + " bytes)";
	case Fault::kNoMagic:
		return "not a flattened message (it does not start with PLKM)";
	case Fault::kOtherVersion:
		return "a flattened message of version " + std::to_string(header.version)
		       + ", which this tool does not read (it reads version 1)";
	case Fault::kCutShort:
		return "cut short: the message is " + std::to_string(header.total)
		       + " bytes long, the file holds " + std::to_string(size);
	case Fault::kBadHeader:
	case Fault::kNone:
		break;
	}
	return {};
}

} // namespace

Result<MessageFile> ReadMessageBytes(const std::string& bytes)
{
	const FlattenedHeader header = ReadFlattenedHeader(bytes.data(), bytes.size());
	if (std::string problem = HeaderProblem(header, bytes.size()); !problem.empty())
		return Failure{problem};
	MessageFile file;
	if (file.message.Unflatten(bytes.data(), bytes.size()) != B_OK)
		return Failure{"the flattened message is malformed (a length, count, name or nesting that "
		               "does not hold)"};
	file.trailingBytes = bytes.size() - header.total;
	return file;
}

Result<MessageFile> ReadMessageFile(const std::string& path)
{
	Result<std::string> bytes = ReadFileBytes(path, kMaxMessageFileSize, "larger than 256 MiB");
	if (!bytes)
		return Failure{bytes.Reason()};
	return ReadMessageBytes(bytes.Value());
}
