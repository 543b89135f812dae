// Reads a message from arbitrary bytes. The reader may refuse input, but never crash or leak.
// Whatever it accepts must flatten again to the same bytes, and a copy rebuilt value by value
// through the public calls (which takes every nested message out and indexes it) must be
// equal to it and flatten to the same bytes too.
#include "Message.h"

#include <cstdlib>
#include <vector>

namespace {

BMessage Rebuild(const BMessage& message)
{
	BMessage copy(message.what);
	const char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		for (int32 j = 0; j < count; j++) {
			status_t status;
			if (type == B_MESSAGE_TYPE) {
				BMessage nested;
				if (message.FindMessage(name, j, &nested) != B_OK)
					std::abort();
				BMessage rebuilt = Rebuild(nested);
				status = copy.AddMessage(name, &rebuilt);
			} else {
				const void* data;
				ssize_t size;
				if (message.FindData(name, type, j, &data, &size) != B_OK)
					std::abort();
				status = copy.AddData(name, type, data, size);
			}
			if (status != B_OK)
				std::abort();
		}
	}
	return copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMessage message;
	if (message.Unflatten(reinterpret_cast<const char*>(data), size) != B_OK) {
		if (!message.IsEmpty() || message.what != 0)
			std::abort();
		return 0;
	}
	std::vector<char> bytes = message.Flatten();
	if (bytes.empty())
		std::abort();
	BMessage again;
	if (again.Unflatten(bytes.data(), bytes.size()) != B_OK || !(again == message)
	    || again.Flatten() != bytes)
		std::abort();
	BMessage rebuilt = Rebuild(message);
	if (!(rebuilt == message) || rebuilt.Flatten() != bytes)
		std::abort();
	return 0;
}
